// The search of an area for the Scepter: ten days of searching, a week end for every week it goes
// past, and the game won when the hero stands on the sceptre's cell.
#pragma once

#include "game/world/MessageBoxForm.h"

// Days of searching that one search takes.
constexpr int kSearchDays = 10;

struct SearchState {
    bool active = false;
    // Days of searching still needed.
    int days = 0;
};

// The search of the running game.
SearchState& searchState();

// Asks whether to search, when the hero is on foot.
void confirmSearch();
// A new search of ten days: it takes the rest of the week at once.
void startSearch();
// Spends the days up to the week end on the search in progress: the week ends when it goes on;
// when its days are used up it is over, won or not. Nothing without a search.
void continueSearch();
// Takes up to `days` off the search; true while it still needs more.
bool searchSpend(int days);
// The end of a search: on the sceptre's cell the game is won (true); otherwise a box says nothing
// was found.
bool finishSearch();

// "Yes" starts the search.
class SearchConfirmBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};

// The box of a search that found nothing: its days are taken already, and closing it ends the week
// they ended in.
class SearchMissBox : public MessageBoxForm {
public:
    bool onButton(const NarrowString& button) override;
};
