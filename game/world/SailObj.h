// The boat the hero rents in a town: walking onto it boards it; it moves with the hero at sea and
// stays where he went ashore.
#pragma once

#include "game/world/MapObj.h"

class SailObj : public MapObj {
public:
    // The common record, then 1 when this is the hero's boat, else 0.
    void save(Stream& stream) override;
    // The flag 1 makes this the boat of the hero being read; another value than 0 or 1 is a damaged
    // save.
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // Boarding: the hero on the boat's cell at sea. No step: no terrain test, no step hooks, no time.
    bool visit() override;
    std::uint32_t overviewColor() const override { return 0xFFFFFF00; }
    // "Img\Main\sail.Layer 1", unless the hero is at sea (his own picture shows the boat then).
    void draw(Point screen) override;
};
