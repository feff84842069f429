// The spell teacher: for its price the hero learns to cast spells, on the teacher's own screen.
#pragma once

#include "game/world/MapObj.h"

class TeachSpellObj : public MapObj {
public:
    // The common record, then the price.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // Opens the teacher's screen; true: the hero does not step onto the teacher.
    bool visit() override;
    // "Terr\016" at the point.
    void draw(Point screen) override;

    int cost() const { return m_cost; }
    void setCost(int cost) { m_cost = cost; }

private:
    int m_cost = 0;
};
