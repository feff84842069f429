// The treasure chest: a map object that gives one random reward of its continent's "BonusDef".
#pragma once

#include "game/world/MapObj.h"

class RndBonusObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    // Opens the reward's box; the chest leaves the map once the box is answered.
    bool visit() override;
    // "Img\treasure" at the point.
    void draw(Point screen) override;
};

// "Img\treasure", the chest and both maps on the map.
void drawTreasure(Point screen);
