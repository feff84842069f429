// The battle form's buttons and messages, its focus keys, and what it opens on other screens.
#include "game/combat/BattleForm.h"

#include "engine/core/LanguageTable.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleOpenings.h"
#include "game/combat/CombatSpellsForm.h"
#include "game/combat/TacticsMenu.h"
#include "game/world/MainHero.h"
#include "game/world/MessageBoxForm.h"

namespace {

const char* const kButtons[] = {"Spells", "Menu", "Turn", "Fly", "Shoot"};
constexpr int kButtonCount = 5;

} // namespace

BattleOpenings& battleOpenings() {
    static BattleOpenings openings;
    return openings;
}

void showArmyScreenFromBattle() {
    if (battleOpenings().showArmyScreen)
        battleOpenings().showArmyScreen(false);
}

void showHeroInfoScreenFromBattle() {
    if (battleOpenings().showHeroInfoScreen)
        battleOpenings().showHeroInfoScreen();
}

bool BattleForm::handleMessage(GuiMessage& message) {
    CountedRef<BattleForm> self(this);
    if (GameForm::handleMessage(message))
        return true;
    if (message.name == "Spell") {
        beginSpell(message.textArg, message.intArg);
        return true;
    }
    if (message.name == "GiveUp") {
        onDefeat();
        return true;
    }
    if (message.name != "Button")
        return false;
    NarrowString sender = message.senderName();
    if (sender == "Spells") {
        openSpells();
    } else if (sender == "Menu") {
        openTacticsMenu();
    } else if (sender == "Fly" || sender == "Shoot") {
        // The keyboard's way to aim: a cursor on the field, no spell involved.
        m_targeting = kTargetCursor;
        GuiMessage aim(sender);
        sendToChild("Field", aim);
    } else if (sender == "Turn") {
        // While the enemy moves or a blow is still being answered the turn is not the hero's to end.
        if (!isBusy()) {
            // Any aiming ends with the turn: a spell's or the keyboard cursor's.
            if (m_targeting != kTargetNone)
                if (CountedRef<BattleField> board = field())
                    board->endCursor(false);
            m_targeting = kTargetNone;
            startEnemyTurn();
        }
    } else {
        return false;
    }
    return true;
}

bool BattleForm::navigate(KeyCode key) {
    if (isGuiKey(GuiKey::Esc, key)) {
        CountedRef<Widget> focused = focusedChild();
        if (focused)
            focused->setFocus(false);
        return focused != nullptr;
    }
    bool right = isGuiKey(GuiKey::Right, key);
    if (!right && !isGuiKey(GuiKey::Left, key))
        return false;
    CountedRef<Widget> target = cycleFocus(kButtons, kButtonCount, right ? +1 : -1);
    if (target)
        moveFocus(target.get());
    return target != nullptr;
}

void BattleForm::openSpells() {
    // The key "U" reaches here even when the button is disabled, and neither waits for the enemy.
    if (isBusy() || !MainHero::instance().canUseSpells())
        return;
    if (m_spellCast) {
        openMessageBox<InfoBox>(translate("Only 1 spell per round"), "OK", "");
        return;
    }
    CombatSpellsForm::open();
}

void BattleForm::openTacticsMenu() {
    TacticsMenuPopup::open();
}

void BattleForm::showHeroInfo() {
    showHeroInfoScreenFromBattle();
}
