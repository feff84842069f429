// The hero on the screen: the out-of-control warning and the disgrace over the current game form, the
// picture after a step and the animation, and a step whose hook switches the screen.
#include "game/world/MainHero.h"

#include "engine/graphics/AnimationTable.h"
#include "engine/gui/Screen.h"
#include "tests/world/HeroWorld.h"
#include "tests/world/LanguageText.h"
#include "tests/world/MessageBoxTestSupport.h"

namespace {

constexpr std::uint16_t kBlue = 0x001F;

class MainHeroScreen : public MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        loadHeroData();
    }
    void TearDown() override {
        clearHeroData();
        MessageBoxTest::TearDown();
    }
    static void setCell(int x, int y, int kind) { heroContinent(0).grid()->setTerrain({x, y}, kind); }

    CountedRef<MessageBoxForm> openedBox() const {
        CountedRef<Widget> front = form->children().empty() ? nullptr : form->children().front();
        return CountedRef<MessageBoxForm>(dynamic_cast<MessageBoxForm*>(front.get()));
    }
    static WideString textOf(MessageBoxForm& box) {
        return static_cast<TextView&>(*box.findChild("StaticText")).text();
    }
};

TEST_F(MainHeroScreen, TheWarningListsTheSquadsOutOfControlWithTheLargestsPicture) {
    ScopedLanguage language(
        u"[Attention! Warriors are out of control:]\nThey do not obey:\n[Wights]\nWights of old\n");
    putPicture("Img\\Army\\Archers.Layer 1", 20, 30);
    MainHero& hero = newHero();
    hero.army()->clear();
    // Leadership 100: Peasants need 2 each, Archers 5 and Wights 20.
    hero.parseArmy("Peasants:50,Wights:6,Archers:30");
    hero.warnOutOfControl();
    CountedRef<MessageBoxForm> box = openedBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "OutOfControl_Warning");
    EXPECT_EQ(textOf(*box), u"They do not obey:\n - Wights of old\n - Archers");
    EXPECT_EQ(box->color(kColorBackground), 0xFF7F0000u);
    EXPECT_TRUE(box->findChild("Continue"));
    // Archers need 150, the Wights 120: the picture is the Archers'.
    bool picture = false;
    for (const CountedRef<Widget>& child : box->children())
        picture |= dynamic_cast<Image*>(child.get()) && child->bounds().w == 20 && child->bounds().h == 30;
    EXPECT_TRUE(picture);
    box->removeFromParent();

    hero.raiseControl(100);
    hero.warnOutOfControl();
    EXPECT_FALSE(openedBox());
}

TEST_F(MainHeroScreen, DisgraceSendsTheHeroBackWithPeasants) {
    ScopedLanguage language(u"[Disgraced]\nShame!\n");
    loadHeroData({}, 2);
    MainHero& hero = newHero();
    hero.army()->clear();
    hero.setSiegeWeapons(true);
    hero.moveToContinent(1, {30, 30});
    hero.setTravelMode(TravelMode::Fly);
    hero.disgrace();
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(hero.position(), hero.start());
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    EXPECT_FALSE(hero.hasSiegeWeapons());
    EXPECT_EQ(hero.army()->toText(), "Peasants:20");
    CountedRef<MessageBoxForm> box = openedBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(textOf(*box), u"Shame!");
    EXPECT_TRUE(box->findChild("Continue"));
}

TEST_F(MainHeroScreen, TheStillPictureForATickAfterAStepThenTheAnimation) {
    putPicture("Img\\Main\\cav.Layer 4", 48, 48);
    for (const char* frame : {"Img/Main/cav.Layer 1", "Img/Main/cav.Layer 2"})
        root.put(std::string(frame) + ".s16", solidS16File(48, 48, kBlue));
    defineAnimation("MainHeroLand", {"Img\\Main\\cav.Layer 1", 2, 1});
    setMirrorDrawMode(kDrawMirrorRows);
    MainHero& hero = newHero();
    ASSERT_TRUE(hero.animation());
    EXPECT_EQ(hero.animation()->drawMode(), kDrawNormal);
    hero.moveTo({hero.position().x - 1, hero.position().y});
    EXPECT_TRUE(hero.justMoved());
    EXPECT_EQ(hero.stillImage(), "Img\\Main\\cav.Layer 4");
    EXPECT_EQ(hero.animation()->drawMode(), kDrawMirrorRows);

    auto drawn = [&] {
        renderer->beginFrame();
        hero.draw({100, 100});
        renderer->endFrame();
        return pixel(124, 124);
    };
    EXPECT_EQ(drawn(), 0x07E0u);
    hero.tick();
    EXPECT_FALSE(hero.justMoved());
    EXPECT_EQ(drawn(), DWORD(kBlue));
    hero.tick();
    EXPECT_EQ(hero.animation()->currentFrame(), 1);

    hero.setTravelMode(TravelMode::Water);
    EXPECT_EQ(hero.stillImage(), "Img\\Main\\sail.Layer 4");
    hero.setTravelMode(TravelMode::Fly);
    EXPECT_EQ(hero.stillImage(), "Img\\Main\\fly.Layer 4");
    setMirrorDrawMode(kDrawNormal);
}

// A screen of the tests' own with a plain container for its form: the adventure screen and the battle.
class StandInScreen : public Screen {
public:
    CountedRef<Widget> createForm() override { return makeRef<Container>(); }
};

// A wandering army that starts a battle from its step hook.
class BattleStarter : public MapObj {
public:
    explicit BattleStarter(Screen& battle) : m_battle(battle) {}
    const MapObjFactory& factory() const override { return findMapObjFactory("HeroBattleTest"); }
    bool visit() override { return false; }
    void onHeroMoved() override {
        if (armed)
            switchScreen(&m_battle);
    }
    bool armed = false;

private:
    Screen& m_battle;
};

TEST_F(MainHeroScreen, AStepWhoseHookStartsABattleTakesItsTimeAtTheNextTick) {
    StandInScreen adventure, battle;
    GuiManager gui;
    gui.setActiveScreen(&adventure);
    MainHero& hero = newHero();
    CountedRef<BattleStarter> army = makeRef<BattleStarter>(battle);
    army->setPosition({50, 50});
    heroContinent(0).addObject(army);

    const TimeSystem& time = TimeSystem::instance();
    hero.moveTo({hero.position().x + 1, hero.position().y});
    EXPECT_FALSE(hero.stepTimePending());
    EXPECT_EQ(time.stepsToday(), 1);
    // On marsh the step ends the day, which ends the week: not while the battle is on.
    setCell(hero.position().x + 1, hero.position().y, kMarsh);
    TimeSystem::instance().setDaysLeft(kHeroTestDays - 1);
    army->armed = true;
    hero.moveTo({hero.position().x + 1, hero.position().y});
    EXPECT_TRUE(isActiveScreen(&battle));
    EXPECT_TRUE(hero.stepTimePending());
    EXPECT_EQ(time.week(), 0);
    // The lost battle sends the hero home; back on the adventure screen its first tick runs the
    // step's time as it was taken, on marsh.
    hero.moveToContinent(0, hero.start());
    gui.setActiveScreen(&adventure);
    hero.tick();
    EXPECT_FALSE(hero.stepTimePending());
    EXPECT_EQ(time.week(), 1);
    EXPECT_EQ(time.daysLeft(), kHeroTestDays - 2);
    gui.setActiveScreen(nullptr);
}

} // namespace
