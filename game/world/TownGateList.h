// The town gate's list: the towns the hero has entered, each with the spell it sells.
#pragma once

#include "game/world/TownsListForm.h"

class TownGateList : public TownsListForm {
public:
    // The visited towns of the continent, in its town order.
    void collectItems(const Location& continent, std::vector<GateListItem>& items) const override;
    // A hero who cannot cast gets the box that says so. With a town gate spell in the book the hero
    // goes to a free cell beside the first town of that id that has one, and one spell is spent.
    void teleport(const NarrowString& id) override;
    WideString headerText() const override;
    NarrowString spellId() const override { return "TownGateSpell"; }
};
