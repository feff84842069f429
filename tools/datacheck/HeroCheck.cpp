// The hero's sections of ov.ini read as the game reads them ("StartHero" and its four classes, "Scores",
// "HardLevels"), and the hero's pictures and animations on the adventure map.
#include <algorithm>

#include "engine/core/ConfigParser.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationClip.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "tools/datacheck/Checks.h"
#include "tools/datacheck/FatalCapture.h"
#include "tools/datacheck/StartupSystems.h"
#include "tools/datacheck/WithoutObjects.h"

namespace {

constexpr char kFile[] = "ov.ini";
constexpr char kAnimFile[] = "anim.ini";

// The classes the new-game screen offers.
const char* const kClasses[] = {"Knight", "Paladin", "Sorceress", "Barbarian"};
constexpr int kFewestRanks = 6;
constexpr int kDifficulties = 4;
constexpr int kFewestDays = 200;
constexpr int kMostDays = 1000;
constexpr int kFewestVillains = 1;
constexpr int kMostVillains = 4;

// The hero's animations and the pictures shown without them: the still ones after a step, the boat.
const char* const kAnimations[][2] = {
    {"MainHeroLand", "Img\\Main\\cav.Layer 1"},
    {"MainHeroAir", "Img\\Main\\fly.Layer 1"},
    {"Sail", "Img\\Main\\sail.Layer 4"},
};
const char* const kStillPictures[] = {"Img\\Main\\cav.Layer 4", "Img\\Main\\fly.Layer 4",
                                      "Img\\Main\\sail.Layer 4", "Img\\Main\\sail.Layer 1"};

class HeroCheck {
public:
    HeroCheck(CheckContext& context, const std::vector<NumberedLine>& lines)
        : m_context(context), m_lines(lines) {}

    // The configuration, the animations, the units and terrains as the start-up loads them and the
    // world as a new game builds it; false when the game would stop before a hero is made (the
    // checks before this one name why).
    bool load(const ReadBuffer& buffer) {
        // The maps' check names what stops the objects.
        return loadStartupSystems(buffer) && !captureFatal(loadWorldOrItsContinents);
    }

    // The start cell on the first continent: the hero must be able to stand and land there.
    void checkStart() {
        CountedRef<Location> first = World::instance().location(0);
        const Dispatcher* startHero = Dispatcher::findNode(rootDispatcher(), "StartHero").get();
        int x = 0, y = 0;
        readOptionalInt(startHero, "X0", x);
        readOptionalInt(startHero, "Y0", y);
        if (first && !first->isFreeWalkable({x, y}))
            problem(lineOf("StartHero"),
                    formatString("the start cell (%d, %d) is not a free walkable cell of \"%s\"", x, y,
                                 first->id().c_str()));
    }

    void checkClass(const char* classId) {
        const int line = lineOf(classId);
        if (!Dispatcher::findNode(rootDispatcher(), NarrowString("StartHero.") + classId)) {
            problem(0, formatString("no class \"StartHero.%s\", which the new-game screen offers", classId));
            return;
        }
        MainHero hero;
        hero.setClassName(classId);
        if (auto fatal = captureFatal([&] { hero.initFromClass(); })) {
            problem(line, formatString("the game's making of a %s stops: %s", classId, fatal->c_str()));
            return;
        }
        wantLanguageEntry(classId);
        checkStartArmy(hero, line);
        checkRankNodes(hero, line);
        for (int level = 0; level <= hero.maxLevel(); ++level)
            if (!captureFatal([&] { hero.setLevel(level, 0); }))
                checkRank(hero, lineInside(line, formatString("Level%d", level)));
    }

    void checkScores() {
        const Dispatcher* scores = Dispatcher::findNode(rootDispatcher(), "Scores").get();
        int killed = 0;
        if (!scores)
            problem(0, "no \"Scores\": every game ends with the score 0");
        else if (!readOptionalInt(scores, "FollowersKilled", killed) || killed >= 0)
            problem(lineOf("Scores"),
                    "Scores.FollowersKilled is not a number below 0: a lost follower costs score");
    }

    void checkDifficulties() {
        int lastDays = kMostDays + 1;
        double lastFactor = 0;
        for (int d = 0; d < kDifficulties; ++d) {
            const NarrowString name = formatString("HardLevels.%d", d);
            const Dispatcher* level = Dispatcher::findNode(rootDispatcher(), name).get();
            if (!level) {
                problem(0, "no \"" + name + "\", a difficulty of the new-game screen");
                continue;
            }
            const int line = lineOf(name) ? lineOf(name) : lineOf(formatString("%d", d));
            NarrowString title;
            ConfigValue* text = Dispatcher::findValue(level, "Difficulty");
            if (!text || !text->getString(title))
                problem(line, name + ".Difficulty is not a text");
            else
                wantLanguageEntry(title);
            int days = 0, mul = 0, div = 0;
            if (!readOptionalInt(level, "Days", days) || days < kFewestDays || days > kMostDays ||
                days >= lastDays)
                problem(line, formatString("%s.Days is not a number of %d to %d below the easier level's",
                                           name.c_str(), kFewestDays, kMostDays));
            lastDays = days;
            if (!readOptionalInt(level, "ScoreMul", mul) || !readOptionalInt(level, "ScoreDiv", div) ||
                mul < 1 || div < 1) {
                problem(line, name + ": ScoreMul and ScoreDiv are not numbers above 0");
                continue;
            }
            if (double(mul) / div <= lastFactor)
                problem(line, name + ": ScoreMul / ScoreDiv is not above the easier level's");
            lastFactor = double(mul) / div;
        }
    }

    // Each animation defined with four frames from its first picture, and every picture one map
    // cell in size.
    void checkPictures() {
        NarrowString wrong;
        for (const auto& [name, first] : kAnimations) {
            const AnimationDef* animation = findAnimation(name);
            if (!animation || animation->firstFrame != first || animation->count != 4) {
                wrong += formatString("%s\"%s\" (the 4 frames from \"%s\")", wrong.empty() ? "" : ", ", name,
                                      first);
                continue;
            }
            NarrowString frame = first;
            for (int i = 0; i < 4; ++i, frame = nextFrameName(frame))
                checkMapPicture(frame, kAnimFile, lineOfAnimation(name));
        }
        if (!wrong.empty())
            m_context.report.add(kAnimFile, 0, "the hero's animations are missing or wrong: " + wrong);
        for (const char* still : kStillPictures)
            checkMapPicture(still, kFile, lineOf("StartHero"));
    }

    // One finding for every text the language file lacks.
    void reportLanguageEntries() {
        NarrowString keys;
        for (const NarrowString& key : m_missingTexts)
            keys += (keys.empty() ? "" : ", ") + key;
        if (!keys.empty())
            m_context.report.add(m_context.languageFile, 0,
                                 "no entry for the hero's classes, titles and difficulties of ov.ini: " +
                                     keys);
    }

private:
    // Every squad of the starting army obeys the leadership of rank 0.
    void checkStartArmy(const MainHero& hero, int line) {
        for (int i = 0; i < Army::kSlots; ++i) {
            CountedRef<Squad> squad = hero.army()->squad(i);
            if (squad && std::int64_t(squad->count()) * squad->unit().lead > hero.leadership())
                problem(line,
                        formatString("%s: the starting squad of %d %s is out of control at Level0",
                                     hero.className().c_str(), squad->count(), squad->unit().id.c_str()));
        }
    }

    // Ranks Level0 to Level9 without a gap, at least six.
    void checkRankNodes(const MainHero& hero, int line) {
        const NarrowString& classId = hero.className();
        if (hero.maxLevel() + 1 < kFewestRanks)
            problem(line, formatString("%s has %d ranks, fewer than %d", classId.c_str(), hero.maxLevel() + 1,
                                       kFewestRanks));
        CountedRef<Dispatcher> node = Dispatcher::findNode(rootDispatcher(), "StartHero." + classId);
        for (const NarrowString& child : node->childNames()) {
            if (child.compare(0, 5, "Level") != 0 || !Dispatcher::findNode(node.get(), child))
                continue;
            const bool rankName = child.size() == 6 && child[5] >= '0' && child[5] <= '0' + kHeroTopRank;
            if (!rankName || child[5] - '0' > hero.maxLevel())
                problem(
                    lineInside(line, child),
                    formatString("%s.%s is past a gap or no rank Level0 to Level9: the game never reaches it",
                                 classId.c_str(), child.c_str()));
        }
    }

    // The rank as the hero holds it once promoted: a title in the language file, a villain count
    // the king can ask for, and a unit for the instant-army spell.
    void checkRank(const MainHero& hero, int line) {
        const NarrowString rank = hero.className() + "." + formatString("Level%d", hero.level());
        if (hero.title().empty())
            problem(line, rank + " has no Title");
        else
            wantLanguageEntry(hero.title());
        if (hero.villainsNeeded() < kFewestVillains || hero.villainsNeeded() > kMostVillains)
            problem(line, formatString("%s: Villains is %d, not %d to %d", rank.c_str(),
                                       hero.villainsNeeded(), kFewestVillains, kMostVillains));
        if (auto fatal = captureFatal([&] { findDefUnit(hero.instantArmyUnit()); }))
            problem(line, rank + ": InstantArmy is no unit: " + *fatal);
    }

    void checkMapPicture(const NarrowString& name, const char* file, int line) {
        m_context.pictures.checkMapCell(name, file, line);
    }

    void wantLanguageEntry(const NarrowString& key) {
        if (m_context.languageKeys && !m_context.languageKeys->count(key) &&
            std::find(m_missingTexts.begin(), m_missingTexts.end(), key) == m_missingTexts.end())
            m_missingTexts.push_back(key);
    }

    int lineOf(const NarrowString& section) const { return lineOfSection(m_lines, section); }
    // The first line from `from` on that opens the section `name` (a rank inside its class).
    int lineInside(int from, const NarrowString& name) const {
        return lineOfSectionFrom(m_lines, from, name);
    }
    int lineOfAnimation(const NarrowString& name) const {
        std::optional<ReadBuffer> anim = m_context.readResource(kAnimFile, kAnimFile);
        return anim ? lineOfSection(numberedLines(*anim), name) : 0;
    }
    void problem(int line, const NarrowString& text) {
        reportConfigLine(m_context, kFile, m_lines, line, text);
    }

    CheckContext& m_context;
    const std::vector<NumberedLine>& m_lines;
    std::vector<NarrowString> m_missingTexts;
};

} // namespace

void checkHero(CheckContext& context) {
    std::optional<CheckContext::ConfigFile> config = context.readConfigFile(kFile);
    if (!config)
        return;
    const std::vector<NumberedLine>& lines = config->lines;
    HeroCheck check(context, lines);
    if (check.load(config->buffer)) {
        for (const char* classId : kClasses)
            check.checkClass(classId);
        check.checkStart();
        check.checkScores();
        check.checkDifficulties();
        check.checkPictures();
        check.reportLanguageEntries();
    }
    releaseStartupSystems();
}
