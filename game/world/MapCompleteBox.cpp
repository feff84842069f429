// The map-complete box.
#include "game/world/MapCompleteBox.h"

#include "game/world/WorldSeams.h"

bool MapCompleteBox::onButton(const NarrowString&) {
    // Off the form first, so that the overview map opens on top of what the box covered.
    removeFromParent();
    showOverviewMap(false);
    return true;
}
