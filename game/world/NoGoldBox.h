// The box a town shows when the hero cannot pay for the boat: any button closes it.
#pragma once

#include "game/world/MessageBoxForm.h"

class NoGoldBox : public InfoBox {};

// "You don't have enough gold" with the coins and the single button "Cancel", over the current game
// form.
void showNoGoldBox();
