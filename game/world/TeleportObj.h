// One of a pair of teleports: stepping onto it puts the hero, on foot, on the other one's cell.
#pragma once

#include "game/world/MapObj.h"

class TeleportObj : public MapObj {
public:
    // The common record, then the partner's cell; a saved partner outside the grid is a damaged save.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // The hero lands on the partner's cell on foot; true: he does not step onto the teleport.
    bool visit() override;
    // "Terr\016" at the point.
    void draw(Point screen) override;

    Point partner() const { return m_partner; }
    void setPartner(Point cell) { m_partner = cell; }

private:
    Point m_partner;
};

// "Terr\016", the teleport and the spell teacher on the map.
void drawMagicSite(Point screen);
