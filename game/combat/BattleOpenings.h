// What the battle form opens elsewhere: the combat spells, the tactics menu and the hero's
// information screen. Their screens are installed by the modules that build them; until then a
// request opens nothing.
#pragma once

class BattleForm;

enum class BattleOpening { Spells, TacticsMenu, HeroInfo };

using BattleOpener = void (*)(BattleForm& form, BattleOpening what);

// Null for none.
void setBattleOpener(BattleOpener opener);
void openFromBattle(BattleForm& form, BattleOpening what);
