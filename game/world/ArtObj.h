// An artifact lying on the map: the hero picks it up with its effect, and a box names it.
#pragma once

#include "game/world/MapObj.h"

class ArtObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    // The hero gains the artifact of the id under "Artifacts" and its action; the object leaves the
    // map whether or not the id names one.
    bool visit() override;
    // "Img\Artifacts\<id>" at the point; nothing for an empty id.
    void draw(Point screen) override;
};

// Applies an artifact's "Action" when it is found: the three doublings, "Commission+<n>" and
// "BoatRent=<n>". The damage and hit-point actions work through the hero's modifiers instead.
void applyArtifactAction(const NarrowString& action);
