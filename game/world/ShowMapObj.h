// The map of the continent: found once, it shows the hero's continent whole.
#pragma once

#include "game/world/MapObj.h"

class ShowMapObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    // The hero's continent becomes revealed, the map-complete box opens, and the map leaves the map.
    bool visit() override;
    // Drawn as the treasure chest is.
    void draw(Point screen) override;
};
