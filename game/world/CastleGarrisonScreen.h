// The garrison screen of a castle the player holds: squads taken out of it or stationed in it.
#pragma once

#include "game/world/CastleObj.h"
#include "game/world/CastleScreen.h"

class CastleGarrisonScreen : public CastleScreen {
public:
    // Lives until exit.
    static CastleGarrisonScreen& instance();

    // The castle shown; set before the screen is entered, let go when it is left.
    void setCastle(const CountedRef<CastleObj>& castle) { m_castle = castle; }
    const CountedRef<CastleObj>& castle() const { return m_castle; }

    void activate(bool on) override;
    // The form that takes squads out of the castle.
    CountedRef<Form> newSubForm() override;

private:
    CastleGarrisonScreen() = default;

    CountedRef<CastleObj> m_castle;
};

// The hero walks into a castle of his: its garrison screen, returning to the screen active now.
void showCastleGarrison(const CountedRef<CastleObj>& castle);
