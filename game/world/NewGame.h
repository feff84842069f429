// A new game: the world, the hero, the time limit, the villains and the spells set up from the
// configuration.
#pragma once

// Called once the hero's class, name and difficulty are chosen and, for random maps, the generated
// map.ini is merged into the root. Replaces the world, the hero and the villains; afterwards the random-map
// folder is no resource location any more and its map.ini is gone.
void startNewGame();
// "HardLevels.<difficulty>.Days" of the root configuration; 600 when missing or not an int.
int daysAllowed(int difficulty);
