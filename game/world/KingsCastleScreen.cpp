// The king's castle screen.
#include "game/world/KingsCastleScreen.h"

#include "game/world/CastleOfKingForm.h"

// Keeps one screen for the whole run, while newSubForm builds and loads a new menu on each call.
KingsCastleScreen& KingsCastleScreen::instance() {
    static KingsCastleScreen screen;
    return screen;
}

CountedRef<Form> KingsCastleScreen::newSubForm() {
    CountedRef<CastleOfKingForm> menu = makeRef<CastleOfKingForm>();
    menu->load("CastleOfKing");
    return menu.get();
}
