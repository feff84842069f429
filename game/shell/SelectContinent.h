// The continent choice: the pop-up of the game menu's "New Continent" that lists the continents the
// hero knows and sails to the one chosen.
#pragma once

#include "engine/gui/PopupForm.h"

class SelectContinentPopup : public ClosablePopupForm {
public:
    SelectContinentPopup() = default;

    // "Cancel" closes; "Item<digit>" sails to that continent when the hero knows it.
    bool handleMessage(GuiMessage& message) override;
    // The header, the caption of "Cancel" and the names of the known continents on their "Item"
    // buttons.
    void onLoaded() override;
};

// Opens the continent choice over the current game form.
void ShowSelectContinent();

// The continent index of an "Item<digit>" button: the one character after the prefix; -1 when the
// name does not begin with the prefix or no digit follows it.
int numberedChild(const NarrowString& name, const char* prefix, char first = '0');
