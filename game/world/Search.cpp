// The search for the Scepter: asking, spending its days week by week, and its end.
#include "game/world/Search.h"

#include <algorithm>

#include "engine/core/LanguageTable.h"
#include "game/world/MainHero.h"
#include "game/world/TimeSystem.h"
#include "game/world/WorldSeams.h"

SearchState& searchState() {
    static SearchState state;
    return state;
}

void confirmSearch() {
    if (!MainHero::instance().isOnFoot())
        return;
    openMessageBox<SearchConfirmBox>(translate("Search..."), "Yes,No", "");
}

bool SearchConfirmBox::onButton(const NarrowString& button) {
    // The search's boxes open on the game form, not over this one.
    removeFromParent();
    if (button == "Yes")
        startSearch();
    return false;
}

void startSearch() {
    searchState() = {true, kSearchDays};
    TimeSystem& time = TimeSystem::instance();
    time.addTimeStop(-time.timeStop());
    continueSearch();
}

bool searchSpend(int days) {
    SearchState& state = searchState();
    state.days -= std::min(state.days, days);
    if (state.days > 0)
        return true;
    state.active = false;
    return false;
}

void continueSearch() {
    if (!searchState().active)
        return;
    TimeSystem& time = TimeSystem::instance();
    if (searchSpend(time.daysToWeekEnd())) {
        // The week report's OK comes back here for the next week.
        time.endWeekNow();
        postUpdateTimeInfo();
        return;
    }
    if (finishSearch())
        return;
    // The days of the last week of searching are gone; its week ends when the box closes, so no
    // week's pay and no loss is skipped.
    time.takeDaysToWeekEnd();
    postUpdateTimeInfo();
}

bool finishSearch() {
    const MainHero& hero = MainHero::instance();
    if (hero.continent() == hero.sceptreContinent() && hero.position() == hero.sceptreCell()) {
        showGameWon();
        return true;
    }
    openMessageBox<SearchMissBox>(translate("Your search of this area has revealed nothing."), "Continue",
                                  "");
    return false;
}

bool SearchMissBox::onButton(const NarrowString&) {
    removeFromParent();
    TimeSystem::instance().weekEnd();
    return false;
}
