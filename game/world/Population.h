// Populating a new game's continent: its bonus cells shuffled and handed out, in a fixed order of
// kinds, to the passage map, the continent's artifacts, teleport pairs, continent maps, dwellings,
// joining armies and, on every cell left, treasure chests.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "game/world/BonusDef.h"

class Location;

// The cells still to hand out, taken from the front.
class BonusPoints {
public:
    explicit BonusPoints(std::vector<Point> points) : m_points(std::move(points)) {}

    size_t left() const { return m_points.size() - m_next; }
    // The first cell not handed out yet; only while some are left.
    Point take() { return m_points[m_next++]; }

private:
    std::vector<Point> m_points;
    size_t m_next = 0;
};

// The cells of the children of "Bonuses" in name order that have both an int "X" and an int "Y".
std::vector<Point> readBonusPoints(const Dispatcher& bonuses);
// Swaps cell i with a cell before it (randomInt(i)), for i from 1 on.
void shuffleBonusPoints(std::vector<Point>& points);

struct RecruitChoice {
    Point cell;
    NarrowString unit;
};
// Up to `count` dwellings, each a cell taken from `points` and a unit drawn from the record's list
// (without putting it back when SampleReplacement is off). SortByDist pairs the cheapest units with
// the cells nearest the arrival cell.
std::vector<RecruitChoice> chooseRecruits(const BonusDef& record, int count, BonusPoints& points,
                                          Point arrival);

// Places every kind on the continent's bonus cells; kinds that find no cell left are skipped.
void populateContinent(const BonusDef& record, Location& continent, const Dispatcher& bonuses);
