// Towns: their configuration and record, the visit, and the continent's "Towns" block.
#include "game/world/TownMapObj.h"

#include <algorithm>
#include <vector>

#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/SaveErrors.h"
#include "game/world/StreamStrings.h"
#include "game/world/TerrainTable.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

namespace {

// Brings towns into the world from the configuration or a saved game, and handles the hero's visit
// and the boat he rents there. The factory makes an empty town, which load then fills from the
// stream; loadTowns makes its own and fills it through loadConfig. Both ways enter the town in the
// continent's towns, which the town gate's list goes through. The boat functions at the end share
// one search for water, so the check and the placing agree.
class TownMapObjFactory : public MapObjFactory {
public:
    TownMapObjFactory() : MapObjFactory("Town") {}
    CountedRef<MapObj> create() const override { return makeRef<TownMapObj>(); }
};

const TownMapObjFactory s_factory;

// "Towns": a town per child, entered in the objects and in the towns.
void loadTowns(Location& continent, const CountedRef<Dispatcher>& block) {
    forEachChild(block, [&](const NarrowString& id, const CountedRef<ConfigObject>& child) {
        CountedRef<TownMapObj> town = makeRef<TownMapObj>();
        town->loadConfig(id, child->asDispatcher());
        continent.addObject(town);
        continent.addTown(town);
    });
}

// The comma expression registers the loader during static initialisation and yields true; the
// variable exists to make that call happen.
const bool s_loaderSet = (setLocationBlockLoader(LocationBlock::Towns, loadTowns), true);

} // namespace

void TownMapObj::name(NarrowString& out) const {
    out = "Town " + id();
}

void TownMapObj::loadConfig(const NarrowString& id, const CountedRef<Dispatcher>& node) {
    setId(id);
    m_visited = false;
    Point cell;
    requireString(node, "Castle", m_castle);
    requireInt(node, "X", cell.x);
    requireInt(node, "Y", cell.y);
    setPosition(cell);
    // A missing or unreadable spell is drawn at random. save writes the drawn id, so the town
    // sells the same spell after loading.
    ConfigValue* spell = Dispatcher::findValue(node.get(), "Spell");
    if (!spell || !spell->getString(m_spell))
        m_spell = SpellSystem::instance().randomSpell().id();
}

void TownMapObj::save(Stream& stream) {
    MapObj::save(stream);
    writeString(stream, m_castle);
    writeString(stream, m_spell);
    const std::uint8_t visited = m_visited ? 1 : 0;
    stream.write(&visited, 1);
}

void TownMapObj::load(Stream& stream, int version, Location& continent) {
    MapObj::load(stream, version, continent);
    // The order of the reads must mirror save: common record, castle, spell, visited byte.
    m_castle = readString(stream);
    m_spell = readString(stream);
    // Saves of old versions misspelt the spell.
    if (m_spell == "LightingSpell")
        m_spell = "LightningSpell";
    std::uint8_t visited = 0;
    stream.read(&visited, 1);
    // save writes 0 or 1, so a byte of 2 or more means a damaged or misaligned record.
    if (visited > 1)
        failCorruptSave(stream, "Invalid visited flag of a town");
    m_visited = visited != 0;
    continent.addTown(this);
}

const MapObjFactory& TownMapObj::factory() const {
    return s_factory;
}

bool TownMapObj::visit() {
    ShowTownScreen(this);
    // From here on the town gate's list offers this town.
    m_visited = true;
    return true;
}

WideString TownMapObj::displayName() const {
    WideString text = translate("Town of <NAME>");
    replacePlaceholder(text, u"<NAME>", MapObj::nameText());
    return text;
}

namespace {

// The town's neighbours in the order the boat's place is looked for.
constexpr Point kBoatOffsets[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

bool onGrid(Point cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < kMapSide && cell.y < kMapSide;
}

// Whether the 3 x 3 square around the cell, the cell included, has a cell the hero can walk on.
bool landBeside(const Location& continent, Point cell) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (continent.terrainFlags({cell.x + dx, cell.y + dy}).flags & kTerrainWalk)
                return true;
    return false;
}

// The water cells beside the town on the hero's continent, in the order they are looked at.
std::vector<Point> waterBeside(const Location& here, const TownMapObj& town) {
    std::vector<Point> water;
    for (Point offset : kBoatOffsets) {
        const Point cell{town.x() + offset.x, town.y() + offset.y};
        // The grid test comes first, so terrain is asked for cells on the map alone. For a town at
        // x = 0 the three cells at x = -1 drop out here.
        if (onGrid(cell) && (here.terrainFlags(cell).flags & kTerrainSwim))
            water.push_back(cell);
    }
    return water;
}

} // namespace

bool canPlaceRentedBoat(const TownMapObj& town) {
    CountedRef<Location> here = MainHero::instance().location();
    return here && !waterBeside(*here, town).empty();
}

bool placeRentedBoat(const TownMapObj& town) {
    MainHero& hero = MainHero::instance();
    CountedRef<Location> here = hero.location();
    if (!here)
        return false;
    std::vector<Point> water = waterBeside(*here, town);
    if (water.empty())
        return false;
    // A diagonal step counts as one. With the hero at (4, 5) and the town at (5, 5), the cells (4,
    // 4) and (5, 4) are at distance 1 and (6, 4) at 2. The stable sort keeps equal distances in
    // the order of kBoatOffsets, so (4, 4) stays first.
    std::stable_sort(water.begin(), water.end(), [&](Point a, Point b) {
        return chebyshevDistance(a, hero.position()) < chebyshevDistance(b, hero.position());
    });
    // The list is sorted, so the first match is the nearest cell with land. front() is valid as
    // the fallback because an empty list has already returned.
    auto choice =
        std::find_if(water.begin(), water.end(), [&](Point cell) { return landBeside(*here, cell); });
    hero.createBoat(choice != water.end() ? *choice : water.front());
    return true;
}
