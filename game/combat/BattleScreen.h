// The battle screens: every battle of the game enters through startCombat with the screen to show
// (the open field, or a castle's walls) and the enemy army, and returns to the screen it came from.
#pragma once

#include "engine/gui/Screen.h"
#include "game/world/Army.h"

class BattleForm;

class BattleScreen : public Screen {
public:
    // The running battle again (back from a screen opened during it), else a new battle on the
    // pending enemy army: a form from newBattleForm, loaded from "Tactics".
    CountedRef<Widget> createForm() override;
    // The form of a new battle on this screen.
    virtual CountedRef<BattleForm> newBattleForm();
};

// The battle screen of the open field, a static object that lives until exit.
BattleScreen& battleScreen();

// Records the active screen to return to, keeps the army for the battle and makes the battle screen
// active. The battle changes the army, the hero's army and gold in place.
void startCombat(BattleScreen& screen, const CountedRef<Army>& enemy);

// One battle form built and released at once, so that the first battle finds its form file and
// pictures warm.
void preloadBattleForm();
// The start-up's warm-up: the game form that was current before stays current.
void preloadBattleFormAtStart();

// Sets what the world and the forms reach of combat: the world's battle seams and the field's widget
// type. The start-up calls it once.
void registerCombat();
