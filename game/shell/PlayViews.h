// The screens of play that other modules open: the army view, the hero information, the overview map
// and the puzzle map, installed at start-up where the world, the game forms and the battle reach them.
#pragma once

// The makers of "ImageX", "Map" and "Puzzle" in the game forms' widget table, the world's overview
// seam, and the battle's seams to the army view and the hero's screen.
void registerPlayViews();
