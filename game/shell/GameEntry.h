// The program's entry: one game per device, and the application's start-up, loop and shutdown.
#pragma once

#include "game/shell/GameApp.h"

// A window of the game's class already there: it is brought to the front and 0 is returned at once.
// Otherwise the start-up, the loop and the shutdown of `application`; 0 in every case.
int runGameEntry(GameApp& application, HINSTANCE instance, int showCommand);
