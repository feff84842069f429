// The week's first box: closing it shows the week's budget.
#include "game/world/WeekStartBox.h"

#include "game/world/WeekReportForm.h"

bool WeekStartBox::onButton(const NarrowString&) {
    // Closed first, so the report opens on the game form, not over this box. The caller holds the
    // box while it answers.
    removeFromParent();
    showWeekReport();
    return false;
}
