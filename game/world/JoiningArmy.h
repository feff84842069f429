// A small band on the map that offers to join the hero when met, or flees from an army with no room
// for it; it chases the hero as enemy armies do.
#pragma once

#include "game/world/EnemyArmy.h"

class JoiningArmy : public EnemyArmy {
public:
    const MapObjFactory& factory() const override;
    // The offer (or the flight) on the current game form; the band leaves the map whatever the
    // answer, and the hero steps onto its cell.
    bool visit() override;
};
