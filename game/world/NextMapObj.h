// The map of the passage to another continent: found once, it lets the hero travel there.
#pragma once

#include "game/world/RndBonusObj.h"

class NextMapObj : public RndBonusObj {
public:
    // The common record, then the target's id.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // The target becomes known to the hero, a box names it, and the map leaves the map at once. A
    // target that names no continent is fatal "Invalid Continent ID: %s".
    bool visit() override;

    const NarrowString& target() const { return m_target; }
    void setTarget(const NarrowString& id) { m_target = id; }

private:
    NarrowString m_target;
};
