// The garrison form that stations squads of the hero's army in a player's castle, for their week's pay.
#pragma once

#include <cstdint>

#include "game/world/CastleGarrisonForm.h"

class AddGarrisonForm : public CastleGarrisonForm {
public:
    using CastleGarrisonForm::CastleGarrisonForm;

    // "<UNIT>: <N> gold" for each squad of the hero, enabled when he can pay it, the castle can take
    // its unit and it is not his last squad; "N/A" for an empty slot. The hero's gold in "GP" and in
    // the hall's gold display.
    void refresh() override;

    // What stationing the squad costs: its count times its unit's Pay.
    static std::int64_t stationingCost(const Squad& squad);

protected:
    const char* switchCaption() const override { return "Remove"; }
    const char* promptCaption() const override { return "Select army to garrison"; }
    CountedRef<Form> otherForm() const override;
    // The hero pays and the squad moves into the garrison (a new one when the castle has none).
    void pressItem(int slot) override;

private:
    bool canStation(const Squad& squad) const;
};
