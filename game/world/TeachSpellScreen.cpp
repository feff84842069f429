// The spell teacher's screen and form.
#include "game/world/TeachSpellScreen.h"

#include "engine/core/LanguageTable.h"
#include "engine/gui/GuiManager.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"
#include "game/world/UnitTables.h"
#include "game/world/WorldSeams.h"

// Carries out the purchase of spell casting. The single screen keeps the visited teacher and
// passes it to each new form, which holds its own reference. onLoaded then fills in the price and
// the button states, and handleMessage settles the deal and switches back to the map.
CountedRef<Widget> TeachSpellScreen::createForm() {
    CountedRef<TeachSpellForm> form = makeRef<TeachSpellForm>(m_teacher);
    form->load("TeachSpell");
    return form;
}

TeachSpellScreen& teachSpellScreen() {
    static TeachSpellScreen screen;
    return screen;
}

void TeachSpellForm::onLoaded() {
    GuiMessage animation("SetAnimationID");
    animation.textArg = findDefUnit("Gnomes").animationName();
    sendToChild("Unit", animation);
    if (CountedRef<Widget> info = findChild("Info")) {
        // Translated before the price goes in, so the lookup key stays the same for every price.
        WideString text = translate("Buy secrets of spell casting for <N>");
        replacePlaceholderInt(text, u"<N>", m_teacher->cost());
        info->setText(text);
    }
    if (CountedRef<Widget> ok = findChild("OK")) {
        ok->setTextKey("OK");
        ok->setJustify("CC");
        // Gold equal to the price is enough: 500 buys at a cost of 500.
        ok->enable(MainHero::instance().gold() >= m_teacher->cost());
    }
    if (CountedRef<Widget> cancel = findChild("Cancel")) {
        cancel->setTextKey("Cancel");
        cancel->setJustify("CC");
    }
}

bool TeachSpellForm::handleMessage(GuiMessage& message) {
    // The base class goes first; what it handles never reaches the purchase.
    if (GameForm::handleMessage(message))
        return true;
    NarrowString sender = message.senderName();
    if (message.name != "Button" || (sender != "OK" && sender != "Cancel"))
        return false;
    // Held for the call: returning to the map releases this form.
    CountedRef<TeachSpellForm> self(this);
    MainHero& hero = MainHero::instance();
    // The gold is compared again at the press, so payment does not rest on the button state set at
    // loading. Without enough gold, "OK" just leaves like "Cancel".
    if (sender == "OK" && hero.gold() >= m_teacher->cost()) {
        hero.addGold(-m_teacher->cost());
        hero.enableSpells();
        // m_teacher still holds a reference, so the object outlives its removal from the map.
        m_teacher->removeFromMap();
    }
    if (Screen* map = adventureScreen())
        switchScreen(map);
    return true;
}
