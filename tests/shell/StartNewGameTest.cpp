// A new game's set-up on the default data set: per class and difficulty, the days the difficulty
// allows, the spell teacher of the first continent, the save name, and the maps every game starts on.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "engine/core/ConfigParser.h"
#include "engine/core/ReadBuffer.h"
#include "game/shell/NewGameScreens.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/MainHero.h"
#include "game/world/MapObj.h"
#include "game/world/NewGame.h"
#include "game/world/ParamSource.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"

namespace {

// A thing that only stands on the map: the tests' spell teacher.
class Standing : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override { return true; }
};

// Standing and its factory need each other: create() makes a Standing, and Standing::factory()
// returns the one factory object, so that method is defined only after the object.
class StandingFactory : public MapObjFactory {
public:
    StandingFactory() : MapObjFactory("TestStanding") {}
    // The reference from makeRef lives until the returned one has been built from its raw pointer,
    // so the object is held throughout.
    CountedRef<MapObj> create() const override { return makeRef<Standing>().get(); }
};
const StandingFactory s_standingFactory;

const MapObjFactory& Standing::factory() const {
    return s_standingFactory;
}

// The node with the object's settings is ignored, so a test's config needs only the type and the
// cell. The id must be set, as the tests find the object by it.
void standingLoader(Location& location, const NarrowString& id, const CountedRef<Dispatcher>&, Point cell) {
    CountedRef<MapObj> object = makeRef<Standing>().get();
    object->setId(id);
    object->setPosition(cell);
    location.addObject(object);
}

// Parses into the live config tree, on top of the data set already there. Text meant for a game
// has to be merged before that game starts.
void mergeText(const std::string& text) {
    ReadBuffer buffer{std::vector<char>(text.begin(), text.end())};
    parseConfig(rootDispatcher(), buffer);
}

// Reads the tree as it stands at the call, so the result changes when maps are merged or restored.
// A test that needs the shipped cell must take it first.
Point startCell() {
    Point cell;
    CountedRef<Dispatcher> start = Dispatcher::findNode(rootDispatcher(), "StartHero");
    readOptionalInt(start.get(), "X0", cell.x);
    readOptionalInt(start.get(), "Y0", cell.y);
    return cell;
}

// The hero and the world are single shared objects that outlive a test, so they are reset here. A
// failed start() in SetUp skips the test's body, but TearDown still runs.
class StartNewGameTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
        MainHero::instance() = MainHero();
    }
    void TearDown() override {
        World::instance().clear();
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }
    // startNewGame() takes no arguments: class, name and difficulty must be on the hero before the
    // call.
    void newGame(const char* heroClass, int difficulty) {
        MainHero& hero = MainHero::instance();
        hero.setClassName(heroClass);
        hero.setName(u"Test");
        hero.setDifficulty(difficulty);
        startNewGame();
    }
};

// Sixteen games start one after another with no clearing between them, so the four continents must
// replace the former ones, not add to them.
TEST_F(StartNewGameTest, EachClassAndDifficultyOnTheDefaultData) {
    const Point start = startCell();
    // Indexed by difficulty, from 0 to 3.
    const int days[] = {900, 600, 400, 250};
    for (const char* heroClass : {"Knight", "Paladin", "Sorceress", "Barbarian"})
        for (int level = 0; level < 4; ++level) {
            newGame(heroClass, level);
            const MainHero& hero = MainHero::instance();
            EXPECT_EQ(World::instance().count(), 4) << heroClass;
            EXPECT_EQ(hero.className(), heroClass);
            EXPECT_EQ(hero.continent(), 0);
            EXPECT_EQ(hero.position(), start) << heroClass;
            EXPECT_GT(hero.army()->squadCount(), 0) << heroClass;
            EXPECT_GT(hero.leadership(), 0) << heroClass;
            EXPECT_EQ(daysAllowed(level), days[level]) << level;
            const TimeSystem& time = TimeSystem::instance();
            EXPECT_EQ(time.daysLeft(), days[level]) << level;
            EXPECT_EQ(time.week(), 0);
            EXPECT_EQ(time.stepsPerDay(), 12);
        }
}

// Levels 0 and 2 are the ones altered because their own days, 900 and 400, differ from the
// fallback. Level 1 has 600 anyway and would prove nothing.
TEST_F(StartNewGameTest, ADifficultyWithoutWholeDaysGetsSixHundred) {
    EXPECT_EQ(daysAllowed(0), 900);
    // 12.5 is not cut to 12: a float counts as no whole number of days. The change shows at once,
    // so the days are read anew at each call.
    Dispatcher::findNode(rootDispatcher(), "HardLevels.0")
        ->setChild("Days", makeRef<FloatValue>(12.5f).get());
    EXPECT_EQ(daysAllowed(0), 600) << "a float";
    Dispatcher::findNode(rootDispatcher(), "HardLevels.2")->setChild("Days", nullptr);
    EXPECT_EQ(daysAllowed(2), 600) << "missing";
    EXPECT_EQ(daysAllowed(7), 600) << "no such level";
    EXPECT_EQ(daysAllowed(3), 250);
}

TEST_F(StartNewGameTest, TheSpellTeacherLeavesExactlyWhenTheHeroCastsFromTheStart) {
    // The loader table is not part of the fixture, so the former loader is kept and put back at
    // the end of the test.
    MiscObjectLoader before = miscObjectLoader(LocationBlock::TeachSpells);
    setMiscObjectLoader(LocationBlock::TeachSpells, standingLoader);
    mergeText("Maps { Vaelmark { Misc {\n"
              "  Velmora { Type = \"TeachSpells\" X = 14 Y = 31 }\n"
              "  Velmorb { Type = \"TeachSpells\" X = 15 Y = 31 }\n"
              "} } }\n"
              "Maps { Sorrowen { Misc { Velmora { Type = \"TeachSpells\" X = 14 Y = 40 } } } }\n");
    for (const char* heroClass : {"Knight", "Paladin", "Sorceress", "Barbarian"}) {
        newGame(heroClass, 1);
        bool casts = MainHero::instance().canUseSpells();
        // Checks both directions at once: if the hero casts, the teacher must be gone, and if he
        // does not, she must still stand there.
        EXPECT_EQ(!World::instance().location(0)->findObject("Velmora"), casts) << heroClass;
        // An object of the same type whose id differs in one letter stays, so the id decides which
        // one leaves, not the type.
        EXPECT_TRUE(World::instance().location(0)->findObject("Velmorb")) << heroClass;
        EXPECT_TRUE(World::instance().location(1)->findObject("Velmora")) << "only the first continent's";
    }
    setMiscObjectLoader(LocationBlock::TeachSpells, before);
}

TEST_F(StartNewGameTest, ANewGameHasNoSaveNameAndTheRandomMapFolderGoes) {
    CurrentSaveName::set("7");
    device.put("OVMRG/map.ini", "; generated\n");
    // The folder becomes a place where resources are found, and the check below makes sure that
    // map.ini was visible before the new game removes it.
    addResourceSource("", "OVMRG", SourceKind::Folder);
    ASSERT_TRUE(resourceExists("map.ini"));
    newGame("Knight", 1);
    EXPECT_TRUE(CurrentSaveName::get().empty()) << "the next save must not replace game 7";
    EXPECT_FALSE(resourceExists("map.ini")) << "no resource location any more";
    EXPECT_FALSE(std::filesystem::exists(device.path() / "root" / "OVMRG" / "map.ini"));
    newGame("Knight", 1);
    EXPECT_FALSE(resourceExists("map.ini")) << "a missing file is no failure";
}

TEST_F(StartNewGameTest, EveryGameStartsOnTheShippedMaps) {
    // Taken before the first merge, as the value that both later restorations must give back.
    const Point shipped = startCell();
    mergeGameMaps("StartHero { X0 = 3 Y0 = 4 }\nMaps { Vaelmark { X0 = 5 } }\n");
    EXPECT_EQ(startCell(), (Point{3, 4}));
    EXPECT_FALSE(gameMapText().empty());
    restoreShippedMaps();
    EXPECT_EQ(startCell(), shipped);
    EXPECT_TRUE(gameMapText().empty());
    int x0 = 0;
    readOptionalInt(rootDispatcher(), "Maps.Vaelmark.X0", x0);
    // Neither the 5 merged above nor the 0 that x0 started with, so the shipped value was really
    // read back.
    EXPECT_EQ(x0, 8);

    // A game started from the new-game screen after one on merged maps.
    mergeGameMaps("StartHero { X0 = 3 Y0 = 4 }\n");
    MainHero::instance().setClassName("Knight");
    switchScreen(&heroParamsScreen());
    MainHero::instance().setName(u"Later");
    auto* form = dynamic_cast<HeroParamsForm*>(heroParamsScreen().rootForm().get());
    ASSERT_NE(form, nullptr);
    // The press is made by hand: a "Button" message with the button as sender goes straight to the
    // form, with no tap and no running loop.
    GuiMessage startGame("Button");
    startGame.sender = form->findChild("Start Game");
    form->handleMessage(startGame);
    // Not 3, 4 as merged above: starting from this screen brings the shipped maps back without the
    // test calling restoreShippedMaps().
    EXPECT_EQ(MainHero::instance().position(), shipped);
}

} // namespace
