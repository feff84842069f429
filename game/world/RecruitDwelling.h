// Recruitment dwellings: map sites that sell one kind of unit from a stock refilled in its unit's
// week, and the leadership limit on how many more of a unit the hero can lead.
#pragma once

#include "game/world/DefUnit.h"
#include "game/world/MapObj.h"

class MainHero;

class RecruitDwelling : public MapObj {
public:
    // The common record, then the unit id and the stock; a unit the table does not know, or a stock
    // below 0, is a damaged save.
    void save(Stream& stream) override;
    void load(Stream& stream, int version, Location& continent) override;
    const MapObjFactory& factory() const override;
    // Opens the recruit screen; the hero never enters the cell.
    bool visit() override;
    // In its unit's week the stock is full again.
    void onNewWeek() override;
    std::uint32_t overviewColor() const override { return 0xFFFF40FF; }
    // "<source>: <unit>", translated.
    WideString displayName() const override;

    // The unit (fatal "Invalid Unit ID: <%s>" for one the table does not know) and a full stock; the
    // cell takes the terrain of the unit's source when it has one and the cell lies on the grid.
    // Position and continent must be set before.
    void setUnit(const NarrowString& unitId);
    const NarrowString& unitId() const { return m_unit; }
    const DefUnit& unit() const;
    int available() const { return m_available; }
    void setAvailable(int n) { m_available = n; }

private:
    NarrowString m_unit;
    int m_available = 0;
};

// How many more of the unit the hero's leadership (with its bonus) can lead beside the units of that
// kind already in the army; never below 0.
int recruitLimit(const MainHero& hero, const DefUnit& unit);
