// The population of a new game's continents, and the continent's "BonusDef" and "Bonuses" blocks.
#include "game/world/Population.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/world/ArtObj.h"
#include "game/world/JoiningArmy.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/NextMapObj.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/ShowMapObj.h"
#include "game/world/TeleportObj.h"
#include "game/world/UnitTables.h"

namespace {

// Turns a continent's configured bonus cells into map objects. populateContinent() reads and
// shuffles the cells, then passes one BonusPoints queue by reference through the placing steps, so
// each entry is handed out once and the earlier kinds win when cells run short. The two loaders
// registered at startup connect this to the blocks of a location. loadBonuses() uses the record
// that loadBonusDef() fills, so "BonusDef" has to be loaded before "Bonuses".
bool readChildInt(const Dispatcher& node, const char* key, int& out) {
    CountedRef<ConfigObject> child = node.findChild(key);
    ConfigValue* value = child ? child->asValue() : nullptr;
    return value && value->getInt(out);
}

template <typename Kind> void place(Location& continent, const CountedRef<Kind>& object, Point cell) {
    // Position first, so that addObject() receives an object that already has its cell.
    object->setPosition(cell);
    continent.addObject(object);
}

void placeArtifacts(Location& continent, BonusPoints& points) {
    CountedRef<Dispatcher> artifacts = Dispatcher::findNode(rootDispatcher(), "Artifacts");
    if (!artifacts)
        return;
    for (const NarrowString& id : artifacts->childNames()) {
        // Tested before each artifact, because take() may only be called while cells are left;
        // artifacts later in the list are then not placed.
        if (points.left() == 0)
            return;
        CountedRef<ConfigObject> child = artifacts->findChild(id);
        Dispatcher* node = child ? child->asDispatcher() : nullptr;
        ConfigValue* map = node ? Dispatcher::findValue(node, "Map") : nullptr;
        NarrowString mapId;
        // An entry that is no node, has no string "Map" or names another continent is passed over
        // without using up a cell.
        if (!map || !map->getString(mapId) || mapId != continent.id())
            continue;
        CountedRef<ArtObj> artifact = makeRef<ArtObj>();
        artifact->setId(id);
        place(continent, artifact, points.take());
    }
}

void placeTeleports(Location& continent, int pairs, BonusPoints& points) {
    // A pair needs two cells, so a single one left over goes to the later kinds: with 5 cells and
    // 3 pairs wanted, two pairs are placed and one cell remains.
    for (int i = 0; i < pairs && points.left() >= 2; ++i) {
        Point a = points.take();
        Point b = points.take();
        CountedRef<TeleportObj> first = makeRef<TeleportObj>();
        // Each end stores the other's cell, which is why both cells are taken before either object
        // is set up.
        first->setPartner(b);
        place(continent, first, a);
        CountedRef<TeleportObj> second = makeRef<TeleportObj>();
        second->setPartner(a);
        place(continent, second, b);
    }
}

// The chosen cells nearest the arrival first and the chosen units cheapest first, each on its own.
void sortByDistance(std::vector<RecruitChoice>& choices, Point arrival) {
    // Split into two lists so that each can be sorted by its own key; joining them by index
    // afterwards gives up the pairs as drawn. With cells at distances 7 and 2 and units costing 50
    // and 200, the unit of cost 50 ends up at distance 2.
    std::vector<Point> cells;
    std::vector<NarrowString> units;
    for (const RecruitChoice& choice : choices) {
        cells.push_back(choice.cell);
        units.push_back(choice.unit);
    }
    // Stable, so cells at the same distance keep the order in which they were drawn.
    std::stable_sort(cells.begin(), cells.end(), [arrival](Point a, Point b) {
        return chebyshevDistance(a, arrival) < chebyshevDistance(b, arrival);
    });
    std::stable_sort(units.begin(), units.end(), [](const NarrowString& a, const NarrowString& b) {
        return findDefUnit(a).cost < findDefUnit(b).cost;
    });
    for (size_t i = 0; i < choices.size(); ++i)
        choices[i] = {cells[i], units[i]};
}

// On the continent first: the unit's source gives the dwelling's cell its terrain.
void placeDwelling(Location& continent, const RecruitChoice& choice) {
    CountedRef<RecruitDwelling> dwelling = makeRef<RecruitDwelling>();
    place(continent, dwelling, choice.cell);
    dwelling->setUnit(choice.unit);
}

// Bands of one squad each, from a legend of the continent picked by weight; a continent without
// legends has none to draw from, and its cells go on to the chests.
void placeJoiningArmies(Location& continent, int count, BonusPoints& points) {
    if (continent.legends().empty())
        return;
    for (int i = 0; i < count && points.left() > 0; ++i) {
        CountedRef<JoiningArmy> band = makeRef<JoiningArmy>();
        band->setContinent(continent.index());
        band->setArmyFromDef(continent, "?");
        place(continent, band, points.take());
    }
}

void placeChests(Location& continent, BonusPoints& points) {
    // Ends because each take() lowers left() by one.
    while (points.left() > 0)
        place(continent, makeRef<RndBonusObj>(), points.take());
}

void loadBonusDef(Location& location, const CountedRef<Dispatcher>& block) {
    readBonusDef(location.bonusDef(), *block, location);
}

void loadBonuses(Location& location, const CountedRef<Dispatcher>& block) {
    populateContinent(location.bonusDef(), location, *block);
}

// Constructing the one static instance registers both loaders during static initialisation, so no
// other code has to call a setup function.
struct PopulationLoaderSetter {
    PopulationLoaderSetter() {
        setLocationBlockLoader(LocationBlock::BonusDef, loadBonusDef);
        setLocationBlockLoader(LocationBlock::Bonuses, loadBonuses);
    }
};

const PopulationLoaderSetter s_loaders;

} // namespace

std::vector<Point> readBonusPoints(const Dispatcher& bonuses) {
    std::vector<Point> points;
    for (const NarrowString& name : bonuses.childNames()) {
        CountedRef<ConfigObject> child = bonuses.findChild(name);
        Dispatcher* node = child ? child->asDispatcher() : nullptr;
        Point cell;
        // X may already be written when Y turns out to be missing; the half-read cell is then
        // dropped.
        if (node && readChildInt(*node, "X", cell.x) && readChildInt(*node, "Y", cell.y))
            points.push_back(cell);
    }
    return points;
}

void shuffleBonusPoints(std::vector<Point>& points) {
    // Starts at 1 because cell 0 has none before it. A cell is never swapped with itself, and with
    // two or more cells each one leaves its starting index: A, B, C can become only B, C, A or C,
    // A, B.
    for (size_t i = 1; i < points.size(); ++i)
        std::swap(points[i], points[size_t(randomInt(int(i)))]);
}

std::vector<RecruitChoice> chooseRecruits(const BonusDef& record, int count, BonusPoints& points,
                                          Point arrival) {
    // A copy, since drawing without replacement erases from it while the record must stay as
    // configured.
    std::vector<NarrowString> units = record.recruitUnits;
    std::vector<RecruitChoice> choices;
    // Stops at the first limit reached: the count, the cells or the units, whose list shrinks only
    // when sampleReplacement is off. With a count of 5, 8 cells and 3 units drawn without
    // replacement, 3 dwellings result and 5 cells stay in the queue.
    for (; count > 0 && points.left() > 0 && !units.empty(); --count) {
        size_t p = size_t(randomInt(int(units.size())));
        NarrowString unit = units[p];
        if (!record.sampleReplacement)
            units.erase(units.begin() + std::ptrdiff_t(p));
        choices.push_back({points.take(), unit});
    }
    // Done after the draw, so it changes only which unit stands where, not which cells and units
    // were chosen.
    if (record.sortByDist)
        sortByDistance(choices, arrival);
    return choices;
}

void populateContinent(const BonusDef& record, Location& continent, const Dispatcher& bonuses) {
    std::vector<Point> cells = readBonusPoints(bonuses);
    shuffleBonusPoints(cells);
    BonusPoints points(std::move(cells));
    // First in line, so the passage map gets a cell even on a continent that has just one.
    if (!record.nextMap.empty() && points.left() > 0) {
        CountedRef<NextMapObj> passage = makeRef<NextMapObj>();
        passage->setTarget(record.nextMap);
        place(continent, passage, points.take());
    }
    placeArtifacts(continent, points);
    placeTeleports(continent, record.teleports, points);
    for (int i = 0; i < record.showMap && points.left() > 0; ++i)
        place(continent, makeRef<ShowMapObj>(), points.take());
    // Drawn even when no cell is left; chooseRecruits() then returns an empty list.
    int dwellings = drawBonusRange(record.recruitsMin, record.recruitsMax);
    for (const RecruitChoice& choice : chooseRecruits(record, dwellings, points, continent.arrival()))
        placeDwelling(continent, choice);
    placeJoiningArmies(continent, drawBonusRange(record.joinMin, record.joinMax), points);
    placeChests(continent, points);
}
