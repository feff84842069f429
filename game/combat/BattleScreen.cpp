// The battle screens, the entry of every battle, the warm-up at start-up and what combat sets up.
#include "game/combat/BattleScreen.h"

#include <utility>

#include "engine/gui/GuiManager.h"
#include "game/combat/BattleField.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleSession.h"
#include "game/combat/CastleSiege.h"
#include "game/world/GameForm.h"
#include "game/world/WorldSeams.h"

namespace {

BattleScreen s_battleScreen;

// The world's battle seams: the open field for wandering armies, the walls for a castle's siege.
void startWorldCombat(BattleKind kind, const CountedRef<Army>& enemy) {
    startCombat(kind == BattleKind::Siege ? siegeBattleScreen() : battleScreen(), enemy);
}

void startWorldSiege(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison) {
    setBesiegedCastle(castle);
    startCombat(siegeBattleScreen(), garrison);
}

} // namespace

CountedRef<Widget> BattleScreen::createForm() {
    BattleSession& session = battleSession();
    if (session.runningForm) {
        // Back from a screen opened during the battle: it goes on where it stood.
        GameForm::setCurrent(session.runningForm.get());
        return session.runningForm;
    }
    CountedRef<BattleForm> form = newBattleForm();
    form->load("Tactics");
    form->initBattle(std::exchange(session.pendingEnemy, nullptr));
    session.runningForm = form;
    return form;
}

CountedRef<BattleForm> BattleScreen::newBattleForm() {
    return makeRef<BattleForm>();
}

BattleScreen& battleScreen() {
    return s_battleScreen;
}

void startCombat(BattleScreen& screen, const CountedRef<Army>& enemy) {
    BattleSession& session = battleSession();
    session.previousScreen = guiManager() ? guiManager()->activeScreen() : nullptr;
    session.pendingEnemy = enemy;
    switchScreen(&screen);
}

void preloadBattleForm() {
    CountedRef<BattleForm> form = makeRef<BattleForm>();
}

void preloadBattleFormAtStart() {
    // Building a game form makes it the current one.
    CountedRef<GameForm> current = GameForm::current();
    preloadBattleForm();
    GameForm::setCurrent(current.get());
}

void registerCombat() {
    worldSeams().startCombat = startWorldCombat;
    worldSeams().startSiege = startWorldSiege;
    setGameWidgetMaker("BattleField", [] { return CountedRef<Widget>(makeRef<BattleField>()); });
}
