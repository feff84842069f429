// The screens a battle opens that other modules build: the army view and the hero's information.
// Their module sets the seams at start-up; until then a request opens nothing. Either screen
// returns to the battle screen, which resumes the same battle.
#pragma once

struct BattleOpenings {
    // The army view; false: it offers no dismissing of squads, as during a battle.
    void (*showArmyScreen)(bool dismissing) = nullptr;
    void (*showHeroInfoScreen)() = nullptr;
};

// The seams, for the module that sets them and for tests that put them back.
BattleOpenings& battleOpenings();

void showArmyScreenFromBattle();
void showHeroInfoScreenFromBattle();
