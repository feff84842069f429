// The garrison screen of the player's castles.
#include "game/world/CastleGarrisonScreen.h"

#include "game/world/RemoveGarrisonForm.h"

CastleGarrisonScreen& CastleGarrisonScreen::instance() {
    static CastleGarrisonScreen screen;
    return screen;
}

void CastleGarrisonScreen::activate(bool on) {
    // The castle is let go only on leaving; on entering, the one given to setCastle must survive
    // for newSubForm.
    if (!on)
        m_castle = nullptr;
    CastleScreen::activate(on);
}

CountedRef<Form> CastleGarrisonScreen::newSubForm() {
    CountedRef<RemoveGarrisonForm> form = makeRef<RemoveGarrisonForm>(m_castle);
    form->loadForm();
    return form.get();
}

void showCastleGarrison(const CountedRef<CastleObj>& castle) {
    CastleGarrisonScreen& screen = CastleGarrisonScreen::instance();
    // The castle must be set before the screen is shown, because newSubForm hands m_castle to the
    // form.
    screen.setCastle(castle);
    showCastleScreen(screen);
}
