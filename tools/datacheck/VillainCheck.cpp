// The villains and castles of ov.ini read as a new game reads them: "Villains" through the game's own
// loader and placement, the villains of each continent against its castles, their puzzle pieces,
// rewards, texts and portraits, and the castles' ids and cells.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "game/randommap/RandomMapNames.h"
#include "game/world/CastleObj.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/StartupSystems.h"

namespace {

// Loads ov.ini into the game's own World and VillainRegistry singletons, then walks them and
// reports what breaks the data's rules. The checks read those singletons, so load must succeed
// before checkCastles or checkVillains runs. checkVillain looks at one villain at a time and also
// gathers counts, puzzle places and wanted texts in members, which later steps compare across
// villains. Findings about ov.ini pass through problem with a line number, while missing texts are
// gathered into one finding against the language file.
constexpr char kFile[] = "ov.ini";
constexpr int kPortraitFrames = 4;
constexpr Size kPortraitSize{48, 48};
constexpr int kPuzzleSide = 5;
const char* const kClasses[] = {"Knight", "Paladin", "Sorceress", "Barbarian"};
// Appended to the villain's name to form language keys; the empty suffix asks for the name itself
// as a key.
const char* const kTextSuffixes[] = {"", ".Alias", ".Features", ".Crimes"};

class VillainCheck {
public:
    VillainCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration, animations, units and terrains as the start-up reads them and the world as
    // a new game builds it (the checks before name what stops them), then the villains; false when
    // the game would stop.
    bool load(const ReadBuffer& buffer) {
        // The world is loaded only when the start-up systems were, as || stops at the first
        // failure. Neither failure is reported here, unlike a stop in the villains' definitions
        // below.
        if (!loadStartupSystems(buffer) || captureFatal([] { World::instance().load(); }))
            return false;
        if (auto fatal = captureFatal([] { VillainRegistry::instance().loadDefinitions(); })) {
            problem(lineOf("Villains"), "the game's reading of the villains stops: " + *fatal);
            return false;
        }
        return true;
    }

    void checkVillains() {
        VillainRegistry& villains = VillainRegistry::instance();
        // Returns early, since with no villains checkContinents would go on to report every
        // continent as well.
        if (villains.count() == 0) {
            problem(0, "no \"Villains\": a game without contracts can never be won");
            return;
        }
        // This loop must come first: it fills m_villainsOn for checkContinents and m_missingTexts
        // for reportMissingTexts.
        for (int i = 0; i < villains.count(); ++i)
            checkVillain(*villains.at(i));
        checkContinents();
        checkRewards();
        checkRanks();
        // A stop in the placement is caught and becomes a finding, so the missing texts are still
        // reported after it.
        if (auto fatal = captureFatal([] { VillainRegistry::instance().distribute(); }))
            problem(lineOf("Villains"), "a new game's placing of the villains stops: " + *fatal);
        reportMissingTexts();
    }

    // Every castle once in the world, named by the random maps' table of its continent (whose names
    // the random maps' check finds in the language file), with its gate below it.
    void checkCastles() {
        // Declared outside the loop over continents, so an id used on two different continents is
        // found as well as one repeated on the same continent.
        std::set<NarrowString> seen;
        World& world = World::instance();
        for (int c = 0; c < world.count(); ++c) {
            const Location& continent = *world.location(c);
            for (int i = 0; i < continent.castleCount(); ++i) {
                CountedRef<CastleObj> castle = castleAt(continent, i);
                const int line = lineOf(castle->id());
                if (!seen.insert(castle->id()).second)
                    problem(line, "the castle id \"" + castle->id() + "\" stands twice in the world");
                if (!isTableCastle(c, castle->id()))
                    problem(line,
                            formatString("the castle \"%s\" of \"%s\" is none of the random maps' castle "
                                         "names of continent %d",
                                         castle->id().c_str(), continent.id().c_str(), c));
                checkCastleCells(continent, *castle, line);
            }
        }
        // The picture of the siege question's answer without siege weapons.
        m_context.pictures.check("Img\\UI\\Weapon1", kFile, lineOf("Villains"));
    }

private:
    // The key of m_places. The order compares x first and y only when x is equal, so (1, 4) comes
    // before (2, 0), and two places are the same key only when both numbers match.
    struct Place {
        int x = 0;
        int y = 0;
        bool operator<(const Place& other) const { return x != other.x ? x < other.x : y < other.y; }
    };

    void checkVillain(const Villain& villain) {
        const int line = lineOfVillain(villain);
        NarrowString continent;
        ConfigValue* value = Dispatcher::findValue(villain.configNode().get(), "Continent");
        // The order of the tests matters: getString fills the name that findContinent then looks
        // up. A villain that fails here is counted for no continent, so checkContinents may find
        // its intended continent one short too.
        if (!value || !value->getString(continent) || !findContinent(continent))
            problem(line, villain.name() + ": Continent is no continent of \"Maps\"");
        else
            ++m_villainsOn[continent];
        checkPlace(villain, line);
        if (villain.reward() <= 0)
            problem(line, villain.name() + ": Reward is not above 0");
        if (!villain.hasArmy())
            problem(line, villain.name() + ": the Army has no squad");
        for (const char* suffix : kTextSuffixes)
            wantText(villain.name() + suffix);
        checkPortrait(villain, line);
    }

    // A puzzle piece of its own, or none.
    void checkPlace(const Villain& villain, int line) {
        Place place;
        // Both values are read before either is judged, so that one given without the other can be
        // told apart from a villain with no piece at all.
        const bool hasX = readOptionalInt(villain.configNode().get(), "PX", place.x);
        const bool hasY = readOptionalInt(villain.configNode().get(), "PY", place.y);
        if (!hasX && !hasY)
            return;
        // With a side of 5, PX 4 passes and PX 5 does not. A refused place returns before the map
        // is touched, so it cannot clash with another villain's piece.
        if (!hasX || !hasY || place.x < 0 || place.x >= kPuzzleSide || place.y < 0 ||
            place.y >= kPuzzleSide) {
            problem(line,
                    villain.name() + ": PX and PY are not both numbers of 0 to 4 (a piece of the puzzle)");
            return;
        }
        // emplace keeps an existing entry and returns it, so the first villain on a piece stays
        // its holder. If three villains share (2, 3), the second and the third are each reported
        // against the first.
        auto [at, fresh] = m_places.emplace(place, villain.name());
        if (!fresh)
            problem(line, formatString("%s has the puzzle piece (%d, %d) of %s", villain.name().c_str(),
                                       place.x, place.y, at->second.c_str()));
    }

    // The four idle frames, each 48 x 48, as the animation the villain defines.
    void checkPortrait(const Villain& villain, int line) {
        const AnimationDef* animation = findAnimation(villain.name());
        // Any other count ends the check here, because the loop below steps through exactly four
        // frame names.
        if (!animation || animation->count != kPortraitFrames) {
            problem(line, villain.name() + ": the portrait animation has not 4 frames");
            return;
        }
        NarrowString frame = animation->firstFrame;
        // The frame name advances in the loop header, so the continue after a failed picture still
        // moves on to the next frame.
        for (int i = 0; i < kPortraitFrames; ++i, frame = nextFrameName(frame)) {
            if (!m_context.pictures.check(frame, kFile, line))
                continue;
            Size size = getImage(frame)->getSize();
            if (size.w != kPortraitSize.w || size.h != kPortraitSize.h)
                problem(line, formatString("picture \"%s\" is %d x %d, not a portrait's 48 x 48",
                                           frame.c_str(), size.w, size.h));
        }
    }

    // At least one villain and fewer than its castles on each continent: an escaping villain finds a
    // castle, and every continent has its hunt.
    void checkContinents() {
        World& world = World::instance();
        for (int c = 0; c < world.count(); ++c) {
            const Location& continent = *world.location(c);
            // Indexing the map creates a zero for a continent that no villain named, and the test
            // below then reports it.
            const int count = m_villainsOn[continent.id()];
            // For a continent with 5 castles, 1 to 4 villains pass and 5 do not. A continent with
            // fewer than 2 castles cannot pass with any count.
            if (count < 1 || count >= continent.castleCount())
                problem(
                    lineOf("Villains"),
                    formatString("\"%s\" has %d villains for %d castles, not 1 to one fewer than its castles",
                                 continent.id().c_str(), count, continent.castleCount()));
        }
    }

    // The reward rises with the army: a stronger army never pays less than a weaker one.
    void checkRewards() {
        std::vector<std::pair<std::int64_t, const Villain*>> byStrength;
        VillainRegistry& villains = VillainRegistry::instance();
        for (int i = 0; i < villains.count(); ++i)
            byStrength.emplace_back(armyCost(*villains.at(i)), villains.at(i).get());
        // Orders by army cost alone, the weakest first; the rewards take no part in the order.
        std::sort(byStrength.begin(), byStrength.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Comparing neighbours is enough to prove the whole list rises. With rewards 500, 400, 450
        // in order of strength, only the 400 is reported, because 450 is measured against 400.
        for (size_t i = 1; i < byStrength.size(); ++i) {
            const Villain& weaker = *byStrength[i - 1].second;
            const Villain& stronger = *byStrength[i].second;
            if (stronger.reward() < weaker.reward())
                problem(lineOfVillain(stronger),
                        formatString("%s pays %d, less than %s with a weaker army (%d)",
                                     stronger.name().c_str(), stronger.reward(), weaker.name().c_str(),
                                     weaker.reward()));
        }
    }

    // Sums count times unit cost over the filled slots: 10 units at 50 and 4 at 200 give 500 + 800
    // = 1300. A villain without an army costs 0. The count is widened before the multiplication so
    // that the product cannot overflow an int.
    static std::int64_t armyCost(const Villain& villain) {
        std::int64_t cost = 0;
        for (int i = 0; villain.army() && i < Army::kSlots; ++i)
            if (CountedRef<Squad> squad = villain.army()->squad(i))
                cost += std::int64_t(squad->count()) * squad->unit().cost;
        return cost;
    }

    // Enough villains for every class to climb to its top rank.
    void checkRanks() {
        // Adds up what each level from 0 to the one before maxLevel asks for. If three levels
        // asked for 2, 3 and 4 villains, the class would need 9, and a registry of 8 would be
        // reported.
        for (const char* classId : kClasses) {
            MainHero hero;
            hero.setClassName(classId);
            int needed = 0;
            // A stop leaves the sum incomplete, so the class is skipped instead of being compared
            // with a partial number.
            if (captureFatal([&] {
                    hero.initFromClass();
                    for (int level = 0; level < hero.maxLevel(); ++level) {
                        hero.setLevel(level, 0);
                        needed += hero.villainsNeeded();
                    }
                }))
                continue; // the hero's check names why
            if (needed > VillainRegistry::instance().count())
                problem(lineOf("Villains"),
                        formatString("a %s's ranks ask for %d villains, but there are %d", classId, needed,
                                     VillainRegistry::instance().count()));
        }
    }

    // The castle's centre is no walkable cell, and its gate below is.
    void checkCastleCells(const Location& continent, const CastleObj& castle, int line) {
        const Point cell = castle.position();
        // Below means one less in y: a castle at (10, 7) has its gate at (10, 6).
        const Point gate{cell.x, cell.y - 1};
        if ((continent.terrainFlags(cell).flags & kTerrainWalk) ||
            !(continent.terrainFlags(gate).flags & kTerrainWalk))
            problem(line,
                    formatString("the castle \"%s\" at (%d, %d) stands on terrain %d with terrain %d below: "
                                 "no castle's centre above its gate",
                                 castle.id().c_str(), cell.x, cell.y, continent.terrainKind(cell),
                                 continent.terrainKind(gate)));
    }

    // The index is tested before the table is asked, so each castle on a continent beyond the
    // random maps' count is reported as unlisted.
    static bool isTableCastle(int continent, const NarrowString& id) {
        if (continent >= kRandomContinentCount)
            return false;
        for (const TownCastleNames& pair : randomTownCastlePairs(continent))
            if (id == pair.castle)
                return true;
        return false;
    }

    static bool findContinent(const NarrowString& id) {
        for (int i = 0; i < World::instance().count(); ++i)
            if (World::instance().location(i)->id() == id)
                return true;
        return false;
    }

    // Without a set of language keys nothing is recorded, so no text is called missing when there
    // is nothing to compare with.
    void wantText(const NarrowString& key) {
        if (m_context.languageKeys && !m_context.languageKeys->count(key))
            m_missingTexts.push_back(key);
    }

    void reportMissingTexts() {
        NarrowString keys;
        for (const NarrowString& key : m_missingTexts)
            keys += (keys.empty() ? "" : ", ") + key;
        if (!keys.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the villains and castles of ov.ini: " + keys);
    }

    int lineOf(const NarrowString& section) const { return lineOfSection(m_lines, section); }
    // The villain's own section inside "Villains" (other sections have children named by numbers).
    int lineOfVillain(const Villain& villain) const {
        // Lines before "Villains" are dropped, so for villain 3 a section named 3 in an earlier
        // block cannot be matched.
        const int from = lineOf("Villains");
        std::vector<NumberedLine> rest;
        for (const NumberedLine& line : m_lines)
            if (line.number >= from)
                rest.push_back(line);
        return lineOfSection(rest, formatString("%d", villain.number()));
    }
    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    // A reference, so the configuration that owns the lines must outlive this object.
    const std::vector<NumberedLine>& m_lines;
    std::map<NarrowString, int> m_villainsOn;
    std::map<Place, NarrowString> m_places;
    std::vector<NarrowString> m_missingTexts;
};

} // namespace

void checkVillains(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    VillainCheck check(context, config->lines);
    if (check.load(config->buffer)) {
        // Castles come first, so their cells are checked in the world as loaded, before
        // checkVillains has the registry distribute the villains.
        check.checkCastles();
        check.checkVillains();
    }
    // Also runs when load failed, since it may have stopped after part of the systems were set up.
    releaseStartupSystems();
}
