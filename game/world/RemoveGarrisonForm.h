// The garrison form that takes squads out of a player's castle into the hero's army, at no cost.
#pragma once

#include "game/world/CastleGarrisonForm.h"

class RemoveGarrisonForm : public CastleGarrisonForm {
public:
    using CastleGarrisonForm::CastleGarrisonForm;

    // "<UNIT>: <N>" for each squad of the garrison; "N/A", disabled, for an empty slot.
    void refresh() override;

protected:
    const char* switchCaption() const override { return "Garrison"; }
    const char* promptCaption() const override { return "Select army to remove"; }
    CountedRef<Form> otherForm() const override;
    // The squad joins the hero's army when it can take its unit; a warning when he cannot lead it all.
    void pressItem(int slot) override;
};
