// The tactics menu of a battle: the army, the hero, giving up, or back to the fight; the battle
// stands still while it, or the question whether to give up, is open.
#pragma once

#include "engine/gui/PopupForm.h"
#include "game/world/MessageBoxForm.h"

// The names the battle's tick looks for on top of the form: while one shows, nothing moves.
constexpr char kTacticsMenuName[] = "TacticsMenu";
constexpr char kGiveUpBoxName[] = "GiveUpConfirm";

class TacticsMenuPopup : public ClosablePopupForm {
public:
    // A new menu on the current game form, named and loaded "TacticsMenu"; nothing without a form.
    static void open();

    // "Army", "Info" and "GiveUp" show their texts, centred.
    void onLoaded() override;
    // A button closes the menu first, then opens what it names.
    bool handleMessage(GuiMessage& message) override;
};

// "Give up?": "Yes" loses the battle; "No", and esc, go back to it.
class GiveUpConfirmBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};
