// Towns on the map: each belongs to a castle, sells one spell, opens the town screen when the hero
// walks in and remembers that he has been there; and where a boat rented in a town is put.
#pragma once

#include "game/world/MapObj.h"
#include "game/world/ParamSource.h"
#include "game/world/SpellSystem.h"

class TownMapObj : public MapObj, public ParamSource, public SpellSeller {
public:
    // "Town " followed by the id.
    void name(NarrowString& out) const override;

    // A child of "Towns": the id is its name, "Castle", "X" and "Y" are required, "Spell" is optional
    // (a random spell when missing); not visited.
    void loadConfig(const NarrowString& id, const CountedRef<Dispatcher>& node);

    // The common record, the castle and spell ids and the visited byte; the old spell id
    // "LightingSpell" is read as "LightningSpell". Loading enters the town in the continent's towns.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // Opens the town screen and marks the town visited; the hero never enters the cell.
    bool visit() override;
    // "Town of <NAME>", translated, with the translated id.
    WideString displayName() const override;

    const NarrowString& castle() const { return m_castle; }
    const NarrowString& soldSpell() const override { return m_spell; }
    void setSpell(const NarrowString& id) override { m_spell = id; }
    bool isVisited() const { return m_visited; }

private:
    NarrowString m_castle;
    NarrowString m_spell;
    bool m_visited = false;
};

// Puts the hero's new boat on a water cell beside the town, on the hero's continent: the nearest to
// the hero that has land in its 3 x 3 square, else the nearest. False, and no boat, when the town
// has no water beside it on the grid.
bool placeRentedBoat(const TownMapObj& town);
// Whether placeRentedBoat would put a boat beside the town: it has water beside it on the grid.
bool canPlaceRentedBoat(const TownMapObj& town);
