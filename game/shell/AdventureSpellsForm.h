// The adventure spells dialog of the spell icon: the hero's adventure spells with their counts, cast
// by a tap on their line, the combat spells' counts for information and the list of those held.
#pragma once

#include "engine/gui/PopupForm.h"

class AdventureSpellsForm : public ClosablePopupForm {
public:
    // The captions, and one line per spell of each category with the hero's count of it; an
    // adventure spell's line is enabled while he holds one, a combat spell's never. A position of a
    // category without a spell leaves its line empty and disabled.
    void onLoaded() override;
    // "Button" from "Cancel" closes the dialog; from "Item<digit>" it closes and casts that adventure
    // spell; from "CHeader" it lists the combat spells held. Nothing else is handled.
    bool handleMessage(GuiMessage& message) override;
};

// The dialog over the current game form, loaded from "AdventureSpells"; for a hero who cannot use
// spells the box that says so instead.
void openAdventureSpells();
// A box over the dialog listing the combat spells the hero holds with their counts, or "N/A".
void showCombatSpellList(Container& dialog);
