// The box of a purchase the hero's gold does not cover.
#include "game/world/NoGoldBox.h"

#include "engine/core/LanguageTable.h"

void showNoGoldBox() {
    openMessageBox<NoGoldBox>(translate("You don't have enough gold"), "Cancel", "Img\\gold");
}
