// The tactics menu and the question whether to give up.
#include "game/combat/TacticsMenu.h"

#include "engine/core/LanguageTable.h"
#include "game/combat/BattleOpenings.h"
#include "game/world/GameForm.h"

namespace {

struct MenuButton {
    const char* name;
    const char* textKey;
};

// Widget name first, then text key: the widget "Info" shows the text "Hero". handleMessage
// compares the widget names, so a changed text key does not affect it.
const MenuButton kMenuButtons[] = {{"Army", "Army"}, {"Info", "Hero"}, {"GiveUp", "Give Up"}};

void askGiveUp() {
    if (CountedRef<GiveUpConfirmBox> box =
            openMessageBox<GiveUpConfirmBox>(translate("Give up?"), "Yes,No", ""))
        box->setName(kGiveUpBoxName);
}

} // namespace

void TacticsMenuPopup::open() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return;
    CountedRef<TacticsMenuPopup> menu = makeRef<TacticsMenuPopup>();
    openPopup(menu, *form);
    menu->setName(kTacticsMenuName);
    menu->load(kTacticsMenuName);
}

void TacticsMenuPopup::onLoaded() {
    // A button the loaded form lacks is passed over.
    for (const MenuButton& button : kMenuButtons)
        if (CountedRef<Widget> widget = findChild(button.name)) {
            widget->setTextKey(button.textKey);
            widget->setJustify("CC");
        }
}

bool TacticsMenuPopup::handleMessage(GuiMessage& message) {
    if (message.name != "Button")
        return ClosablePopupForm::handleMessage(message);
    NarrowString sender = message.senderName();
    // "Cancel" is accepted here but has no branch below, so it only closes the menu. Other senders
    // go to the base class with the menu still open.
    if (sender != "Army" && sender != "Info" && sender != "GiveUp" && sender != "Cancel")
        return ClosablePopupForm::handleMessage(message);
    // Removing the menu from its parent may drop the last other reference to it; this one keeps
    // the object alive until the return.
    CountedRef<TacticsMenuPopup> self(this);
    removeFromParent();
    if (sender == "Army")
        showArmyScreenFromBattle();
    else if (sender == "Info")
        showHeroInfoScreenFromBattle();
    else if (sender == "GiveUp")
        askGiveUp();
    return true;
}

bool GiveUpConfirmBox::onButton(const NarrowString& button) {
    if (button != "Yes")
        return false;
    // Keeps the box alive while the message or the removal below takes it off the form.
    CountedRef<GiveUpConfirmBox> self(this);
    // Holding the form keeps its address from being reused, so the comparison below cannot mistake
    // a new form for this one. With no form both sides are null and the box still removes itself.
    CountedRef<GameForm> battle = GameForm::current();
    if (battle) {
        GuiMessage giveUp("GiveUp");
        sendGuiMessage(this, battle.get(), giveUp);
    }
    // Leaving the battle took the whole form away; otherwise the box goes itself.
    if (GameForm::current() == battle)
        removeFromParent();
    return true;
}
