// The castle gate's list: the castles at whose gates the hero has stood, each with its holder.
#pragma once

#include "game/world/TownsListForm.h"

class CastleGateList : public TownsListForm {
public:
    // The visited castles of the continent, in its castle order.
    void collectItems(const Location& continent, std::vector<GateListItem>& items) const override;
    // With a castle gate spell in the book the hero goes to the gate below the first castle of that
    // id whose gate is on the map, and one spell is spent.
    void teleport(const NarrowString& id) override;
    WideString headerText() const override;
    NarrowString spellId() const override { return "CastleGateSpell"; }
};
