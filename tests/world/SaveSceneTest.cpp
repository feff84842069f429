// A Knight's game on the default data set, on the headless device: the hero walks up to the week's end
// on a stand-in adventure form, the week's box and report come up (the balance adds up), the game is
// saved, everything is reset and the save loads the same hero, time and continents. The pictures go
// under the build folder as save-scene-*.png.
#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Painter.h"
#include "engine/graphics/Renderer.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/SaveGame.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/TextFormat.h"
#include "game/world/TimeSystem.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"
#include "game/world/WeekReportForm.h"
#include "game/world/WeekStartBox.h"
#include "game/world/World.h"
#include "tests/support/TempFolder.h"
#include "tests/world/DeviceSceneSupport.h"
#include "tests/world/HeroWorld.h"

namespace {

constexpr int kCell = 48;
constexpr int kMostSteps = 400;
constexpr DWORD kPanelBlue = 0xFF20407A;
constexpr DWORD kPanelText = 0xFFFFFFFF;

// The adventure screen's part in this scene: the 5 x 5 cells around the hero with the objects and the
// hero on them, the days left in the panel, and the hero's tick on the screen's timer.
class AdventureStandIn : public GameForm {
public:
    void drawBackground() override {
        GameForm::drawBackground();
        const MainHero& hero = MainHero::instance();
        CountedRef<Location> continent = hero.location();
        const Point origin{hero.position().x - 2, hero.position().y - 2};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j)
                continent->drawCell({origin.x + j, origin.y + i}, {j * kCell, (4 - i) * kCell});
        for (int k = 0; k < continent->objectCount(); ++k) {
            CountedRef<MapObj> object = continent->object(k);
            const Point at{object->x() - origin.x, object->y() - origin.y};
            if (at.x >= 0 && at.x < 5 && at.y >= 0 && at.y < 5)
                object->draw({at.x * kCell, (4 - at.y) * kCell});
        }
        hero.draw({2 * kCell, 2 * kCell});
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(kPanelBlue);
        painter->fillRect({240, 0, 80, 240});
        painter->setColor(kPanelText);
        CountedRef<Font> small = fontByName("Small");
        drawTextJustified(TimeSystem::instance().statusText(), {240, 8, 80, 16}, "CT", small.get());
        drawTextJustified(formatThousands(hero.gold()), {240, 26, 80, 16}, "CT", small.get());
    }
    void tick() override {
        MainHero::instance().tick();
        GameForm::tick();
    }
};

// The numbers of the report's fields as formatThousands writes them.
int reportNumber(const WideString& text) {
    NarrowString digits;
    for (char16_t c : text)
        if (c == u'-' || (c >= u'0' && c <= u'9'))
            digits += char(c);
    return std::stoi(digits);
}

// The game's chunks: the whole game in play, byte for byte.
std::string liveGame() {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeGameChunks(*stream);
    std::string bytes(stream->size(), '\0');
    stream->seek(0);
    stream->read(bytes.data(), stream->size());
    return bytes;
}

class SaveSceneTest : public DeviceSceneTest {
protected:
    std::string deviceRoot() const override { return (m_device.path() / "root").string(); }
    // As the game starts: the settings, the language, then what ov.ini fills.
    void addResources() override {
        setAppFolder(u"\\");
        loadCfg(u"\\Orvane.CFG");
        loadLanguage("English.lng.txt");
        registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
        ReadBuffer config = readWholeStream(openResource("ov.ini"));
        parseConfig(&createRootDispatcher(), config);
        loadAnimations();
        loadArmyDefs();
        SpellSystem::instance().load();
        TerrainTable::instance().load();
    }
    void TearDown() override {
        switchScreen(nullptr);
        TimeSystem::instance() = TimeSystem();
        resetSaveName();
        clearHeroData();
        DeviceSceneTest::TearDown();
    }

    template <typename T> T* front() const { return frontPopup<T>(m_adventure); }
    void press(const char* button) { pressButton(m_adventure, button); }
    // Steps back and forth between the start and a free neighbour until the week's box is up.
    int walkToTheWeeksEnd() {
        MainHero& hero = MainHero::instance();
        const Point start = hero.position();
        Point other = hero.location()->randomFreeNeighbour(start);
        int steps = 0;
        while (!front<WeekStartBox>() && steps < kMostSteps) {
            hero.moveTo(hero.position() == start ? other : start);
            ++steps;
            step();
        }
        return steps;
    }
    void shoot(const char* name) {
        step();
        EXPECT_TRUE(platform::headless::saveDisplayPng(picturePath(name)));
    }

    testing_support::TempDeviceCopy m_device{binaryDir() + "/device"};
    LandscapeSink landscape;
    FunctionScreen m_adventure{[] {
        CountedRef<GameForm> form = makeRef<AdventureStandIn>();
        form->setBounds({0, 0, 320, 240});
        return CountedRef<Widget>(form.get());
    }};
};

TEST_F(SaveSceneTest, AKnightWalksIntoTheWeeksEndSavesAndLoadsTheSameGame) {
    MainHero& hero = MainHero::instance();
    hero.setClassName("Knight");
    hero.setName(u"Aldric");
    hero.setDifficulty(1);
    startNewGame();
    switchScreen(&m_adventure);
    shoot("save-scene-start.png");

    const int daysAtStart = TimeSystem::instance().daysLeft();
    const int steps = walkToTheWeeksEnd();
    ASSERT_TRUE(front<WeekStartBox>()) << steps << " steps";
    const TimeSystem& time = TimeSystem::instance();
    EXPECT_EQ(time.week(), 1);
    EXPECT_EQ(time.daysLeft() % time.daysPerWeek(), 0);
    EXPECT_EQ(steps, (daysAtStart - time.daysLeft()) * time.stepsPerDay());
    shoot("save-scene-week-box.png");

    const int goldBefore = hero.gold();
    press("Continue");
    auto* report = front<WeekReportForm>();
    ASSERT_TRUE(report);
    int values[5];
    for (int i = 0; i < 5; ++i)
        values[i] = reportNumber(report->findChild(formatString("Field%d", i))->text());
    EXPECT_EQ(values[0], goldBefore);
    EXPECT_EQ(values[0] + values[1] + values[2] + values[3], values[4]) << "the balance adds up";
    EXPECT_EQ(hero.gold(), values[4]);
    shoot("save-scene-week-report.png");
    press("OK");
    EXPECT_FALSE(front<Widget>()) << "no squad out of control";

    saveGame();
    EXPECT_EQ(CurrentSaveName::get(), "1");
    const std::string saved = liveGame();
    const Point cell = hero.position();
    const int gold = hero.gold();
    shoot("save-scene-saved.png");

    switchScreen(nullptr);
    World::instance().clear();
    hero = MainHero();
    TimeSystem::instance() = TimeSystem();
    resetSaveName();
    loadGame("1");
    EXPECT_EQ(liveGame(), saved) << "the same hero, time and continents";
    EXPECT_EQ(CurrentSaveName::get(), "1");
    EXPECT_EQ(hero.name(), u"Aldric");
    EXPECT_EQ(hero.className(), "Knight");
    EXPECT_EQ(hero.position(), cell);
    EXPECT_EQ(hero.gold(), gold);
    EXPECT_EQ(World::instance().count(), 4);
    EXPECT_EQ(TimeSystem::instance().week(), 1);
    switchScreen(&m_adventure);
    shoot("save-scene-loaded.png");
}

} // namespace
