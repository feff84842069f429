// The options screen: the two settings of the device installation, the turned screen and the
// animations; "OK" applies and stores them, "Cancel" and esc leave them as they were.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/GameForm.h"

class SettingsScreen : public Screen {
public:
    // Takes the snapshot of both settings and loads a SettingsForm from the form "Settings".
    CountedRef<Widget> createForm() override;
};

SettingsScreen& settingsScreen();
// Remembers the active screen and switches to the options screen.
void showOptionsScreen();

// The settings as the screen was opened and as its check boxes show them.
struct OptionsState {
    bool oldAnimation = true;
    bool newAnimation = true;
    bool oldFlipped = false;
    bool newFlipped = false;
};
const OptionsState& optionsState();

class SettingsForm : public GameForm {
public:
    SettingsForm() = default;

    // "OK" applies and returns; a tick of a check box toggles its setting (the screen turns at once).
    bool handleMessage(GuiMessage& message) override;
    // The title and the two check boxes with their states.
    void onLoaded() override;
    // The screen turned back as it was, then the screen it was opened from.
    bool onCancel() override;

private:
    void check(const char* name, bool on);
};
