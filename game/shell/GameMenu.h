// The game menu: the pop-up of the adventure screen's "Menu" button with the commands that are not
// about the hero's surroundings (another continent, the week's end, the puzzle, the search, the
// language, saving, loading, quitting), and the box that asks before quitting.
#pragma once

#include "engine/gui/PopupForm.h"
#include "game/world/MessageBoxForm.h"

class GameMenuForm : public ClosablePopupForm {
public:
    GameMenuForm() = default;

    // The menu's buttons by name; other messages are not handled.
    bool handleMessage(GuiMessage& message) override;
    // Captions every button and the title; "NewContinent" only while the hero sails.
    void onLoaded() override;

private:
    // Closes the menu; the caller holds a reference across what follows.
    void close();
};

// Opens the game menu over the current game form.
void openGameMenu();

// "Yes" ends the program; "No" and esc leave the menu open beneath the box.
class QuitConfirmBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};
