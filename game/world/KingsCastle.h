// The king's castle on the map: stepping onto it opens the king's castle screen; read from a
// continent's "Misc" entries of type "KingsCastle" and saved with the common record alone.
#pragma once

#include "game/world/MapObj.h"

class KingsCastle : public MapObj {
public:
    const MapObjFactory& factory() const override;
    // The king's castle screen, returning to the screen active now; the hero stays out.
    bool visit() override;
};
