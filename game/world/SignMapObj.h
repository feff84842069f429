// Signs on the map: stepping onto one shows its text until the hero steps off it. Signs come from the
// configuration and are never saved.
#pragma once

#include "game/world/MapObj.h"
#include "game/world/SignPopup.h"

class SignMapObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    // The popup of the text (the id) over the current game form; the hero steps onto the cell.
    bool visit() override;
    // Off the sign's cell the sign's own popup goes.
    void onHeroMoved() override;
    bool isTransient() const override { return true; }

    bool isShown() const { return m_shown; }

private:
    bool m_shown = false;
    // This sign's popup: a step from one sign onto the next must not take the new sign's popup.
    CountedRef<SignPopup> m_popup;
};
