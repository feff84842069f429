// Steps that change the screen on the week's last step, on the headless device (run under ASan too): a
// visit that switches to a site's screen lets the week end there, over the site; a chase hook that
// starts a battle keeps the week's end back until the adventure screen's first tick after it.
#include <utility>

#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/WeekReportForm.h"
#include "game/world/WeekStartBox.h"
#include "platform/Window.h"
#include "tests/world/DeviceSceneSupport.h"
#include "tests/world/TestMapObjs.h"
#include "tests/world/TimeTestSupport.h"

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 166;

// The adventure screen's part in time: its timer tick runs the hero's tick.
class AdventureStandIn : public GameForm {
public:
    void tick() override {
        MainHero::instance().tick();
        GameForm::tick();
    }
};

CountedRef<Widget> buildForm(CountedRef<GameForm> form) {
    form->setBounds({0, 0, 320, 240});
    return form;
}

FunctionScreen s_adventure{[] { return buildForm(makeRef<AdventureStandIn>()); }};
FunctionScreen s_site{[] { return buildForm(makeRef<GameForm>()); }};
FunctionScreen s_battle{[] { return buildForm(makeRef<GameForm>()); }};

// A site whose visit opens its screen and lets the hero onto its cell, as a town's gate list does.
class SiteTestObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override {
        switchScreen(&s_site);
        return false;
    }
};

// A wandering army that starts a battle from its chase hook the first time the hero comes near.
class ChaserTestObj : public MapObj {
public:
    const MapObjFactory& factory() const override;
    void onHeroMoved() override {
        if (std::exchange(m_chasing, false))
            switchScreen(&s_battle);
    }
    bool visit() override { return true; }

private:
    bool m_chasing = true;
};

TestFactory<SiteTestObj> s_siteFactory("TestSite");
TestFactory<ChaserTestObj> s_chaserFactory("TestChaser");

const MapObjFactory& SiteTestObj::factory() const {
    return s_siteFactory;
}

const MapObjFactory& ChaserTestObj::factory() const {
    return s_chaserFactory;
}

class StepSceneTest : public DeviceSceneTest, public TimeFixture {
protected:
    void SetUp() override {
        DeviceSceneTest::SetUp();
        // One step a day, and the first day ends the week.
        loadRules(1, 7, 8, "Terrains { 3 { Walk = 1 } }\n");
        TerrainTable::instance().load();
        MapGrid& grid = *World::instance().location(0)->grid();
        for (int y = 0; y < kMapSide; ++y)
            for (int x = 0; x < kMapSide; ++x)
                grid.setTerrain({x, y}, 3);
        setArmy("Archers:2");
        hero().setGold(500);
        hero().addLeadership(10000);
        installHeroLeadership();
        hero().moveToContinent(0, {5, 5});
        SetTimer(window, kTickTimer, kTickMs, nullptr);
        switchScreen(&s_adventure);
        step();
    }
    void TearDown() override {
        KillTimer(window, kTickTimer);
        TerrainTable::instance().reset();
        DeviceSceneTest::TearDown();
    }

    template <typename T> CountedRef<T> place(Point cell) {
        CountedRef<T> object = makeRef<T>();
        object->setPosition(cell);
        World::instance().location(0)->addObject(object);
        return object;
    }
    static bool bare(FunctionScreen& screen) {
        auto* form = dynamic_cast<Container*>(screen.rootForm().get());
        return form && form->children().empty();
    }
    void press(FunctionScreen& screen, const char* button) { pressButton(screen, button); }

    LandscapeSink landscape;
};

TEST_F(StepSceneTest, AVisitThatOpensASiteEndsTheWeekOverTheSite) {
    place<SiteTestObj>({6, 5});
    hero().moveTo({6, 5});
    EXPECT_EQ(hero().position(), (Point{6, 5}));
    EXPECT_EQ(app.activeScreen(), &s_site);
    EXPECT_EQ(s_adventure.rootForm(), nullptr) << "the adventure form went with its screen";
    EXPECT_EQ(time().week(), 1);
    EXPECT_EQ(time().daysLeft(), 7);
    step();
    ASSERT_TRUE(frontPopup<WeekStartBox>(s_site));
    press(s_site, "Continue");
    ASSERT_TRUE(frontPopup<WeekReportForm>(s_site));
    press(s_site, "OK");
    EXPECT_TRUE(bare(s_site));
    EXPECT_EQ(hero().gold(), 500 - 2 * 3) << "two archers paid";
    switchScreen(nullptr);
}

TEST_F(StepSceneTest, ABattleFromAChaseWaitsForTheAdventureScreensNextTick) {
    place<ChaserTestObj>({9, 9});
    hero().moveTo({6, 5});
    EXPECT_EQ(hero().position(), (Point{6, 5}));
    EXPECT_EQ(app.activeScreen(), &s_battle);
    step();
    EXPECT_TRUE(bare(s_battle)) << "nothing opens over the battle";
    EXPECT_EQ(time().week(), 0);
    EXPECT_EQ(time().daysLeft(), 8);
    platform::headless::advanceTicks(3 * kTickMs);
    EXPECT_TRUE(bare(s_battle)) << "the battle's ticks are not the adventure screen's";
    EXPECT_EQ(time().daysLeft(), 8);

    // The battle is over: back on the adventure screen, whose first tick runs the step's time.
    switchScreen(&s_adventure);
    step();
    EXPECT_TRUE(bare(s_adventure));
    EXPECT_EQ(time().daysLeft(), 8);
    platform::headless::advanceTicks(kTickMs);
    EXPECT_EQ(time().daysLeft(), 7);
    EXPECT_EQ(time().week(), 1);
    ASSERT_TRUE(frontPopup<WeekStartBox>(s_adventure));
    press(s_adventure, "Continue");
    press(s_adventure, "OK");
    EXPECT_TRUE(bare(s_adventure));
    platform::headless::advanceTicks(kTickMs);
    EXPECT_EQ(time().daysLeft(), 7) << "the step's time ran once";
    switchScreen(nullptr);
}

} // namespace
