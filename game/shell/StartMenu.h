// The start menu: the first screen of the game, with its form "Start".
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

class StartMenuScreen : public Screen {
public:
    // A StartForm loaded from the form "Start".
    CountedRef<Widget> createForm() override;
};

// The one start menu screen, built on first use and kept to the end of the run.
StartMenuScreen& startMenuScreen();

class StartForm : public GameForm {
public:
    StartForm() = default;

    // "0" going down that nothing took opens the credits.
    bool onKey(KeyCode key, bool down) override;
    // The six buttons, each to its screen.
    bool handleMessage(GuiMessage& message) override;
    // The first tick of any start menu in the run opens the credits that close by themselves.
    void tick() override;
    // Leaving the start menu ends the program.
    bool onCancel() override;
    // Captions the buttons and the title with their translated names.
    void onLoaded() override;
};

// Forgets that the credits were shown by themselves this run (tests).
void resetStartMenuCredits();
