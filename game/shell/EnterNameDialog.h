// The system's own name dialog, the alternative to the on-screen keyboard for the hero's name.
#pragma once

#include "engine/core/Strings.h"

// The longest hero name: what the dialog's edit gives back, and where the game form cuts.
constexpr size_t kHeroNameLength = 63;

// The name from the last dialog closed with OK; empty at start, kept for the whole run.
const WideString& heroNameText();
void resetHeroNameText();

// Shows dialog 101 modally over the main window while the game stands still. OK takes the edit's
// text (at most 63 characters, through the language's character map) as heroNameText and answers
// true; Cancel changes nothing and answers false.
bool runEnterNameDialog();
