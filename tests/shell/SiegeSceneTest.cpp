// The siege question on the default data set: the hero steps from a castle's gate onto it in a new
// game, and the question names who holds the castle; "No", esc, "Yes" without siege weapons, and
// "Yes" with them, which starts the siege through the world's seam.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/SiegePromptBox.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"

namespace {

// The sieges the seam was asked for.
struct SiegeCall {
    // Counted references, so both can still be compared after the call has returned.
    CountedRef<CastleObj> castle;
    CountedRef<Army> garrison;
};
std::vector<SiegeCall> s_sieges;

// Only notes the call and shows no battle screen, so the question stays open after "Yes" when this
// is the seam.
void recordSiege(const CountedRef<CastleObj>& castle, const CountedRef<Army>& garrison) {
    s_sieges.push_back({castle, garrison});
}

void tapAt(Point p) {
    // The tap goes in through the platform in the landscape coordinates of the widgets' bounds,
    // and not straight to the screen object.
    platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
}

void saveShot(const char* name) {
    // Without the variable no picture is saved and nothing fails.
    if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
        EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + name));
    }
}

Container& adventureForm() {
    // A cast to a reference: a root form that is no Container throws instead of giving null.
    return dynamic_cast<Container&>(*adventureScreen()->rootForm());
}

// The boxes open on the adventure screen, topmost first.
template <typename Box> CountedRef<Box> openBox() {
    // The cast also accepts derived classes: asked for MessageBoxForm, this finds a SiegePromptBox
    // or an InfoBox too, so a null result then means that no box of either kind is open.
    for (const CountedRef<Widget>& child : adventureForm().children())
        if (auto* box = dynamic_cast<Box*>(child.get()))
            return CountedRef<Box>(box);
    return nullptr;
}

WideString textOf(MessageBoxForm& box) {
    // Unchecked: the box must have a child "StaticText", and it must be a TextView.
    return static_cast<TextView&>(*box.findChild("StaticText")).text();
}

bool hasPicture(MessageBoxForm& box) {
    // Looks at direct children only, and tells that there is a picture, not which one.
    for (const CountedRef<Widget>& child : box.children())
        if (dynamic_cast<Image*>(child.get()))
            return true;
    return false;
}

class SiegeSceneTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        s_sieges.clear();
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // started game.
        ASSERT_TRUE(start());
        startKnightsGame();
        switchScreen(adventureScreen());
    }
    void TearDown() override {
        // The seams outlive the test, so a recorder left here would also be called in the next
        // one.
        worldSeams().startSiege = nullptr;
        s_sieges.clear();
        // The screen is let go before the game it shows is ended.
        app().setActiveScreen(nullptr);
        endGame();
        GameRunTest::TearDown();
    }

    // The hero at the castle's gate, then a step up onto the castle: its question opens.
    CountedRef<SiegePromptBox> askAt(const CountedRef<CastleObj>& castle) {
        // The gate is the cell below the castle, and y grows upwards: for a castle at (5, 9) the
        // hero stands at (5, 8).
        MainHero::instance().setPosition({castle->x(), castle->y() - 1});
        MainHero::instance().tick();
        CountedRef<SiegePromptBox> box;
        // Two steps: the key goes in first, and the second step looks for the box once the key has
        // had its effect.
        play({[] { platform::headless::pressKey(VK_UP); }, [&] { box = openBox<SiegePromptBox>(); }});
        EXPECT_TRUE(box) << "the question is open";
        EXPECT_EQ(MainHero::instance().position(), (Point{castle->x(), castle->y() - 1}))
            << "the hero stays out";
        return box;
    }
    void answer(MessageBoxForm& box, const char* button) {
        CountedRef<Widget> child = box.findChild(button);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(child) << button;
        // Taps the middle of the button through the game's loop, so the box must be on top at that
        // point.
        play({[&] { tapAt(child->bounds().center()); }});
    }
};

TEST_F(SiegeSceneTest, AMonsterCastleAsksAndNoOrEscLeavesIt) {
    CountedRef<CastleObj> castle = firstCastleOf("Mon");
    ASSERT_TRUE(castle);
    CountedRef<SiegePromptBox> box = askAt(castle);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->castle(), castle);
    EXPECT_EQ(textOf(*box), u"Castle " + castle->nameText() +
                                u"\nVarious groups of monsters occupy this castle. Lay siege?");
    EXPECT_TRUE(box->findChild("Yes") && box->findChild("No"));
    EXPECT_TRUE(hasPicture(*box)) << "the continent's wandering armies";
    // An exact comparison: asking sets these two flags, and a further one would fail the test.
    EXPECT_EQ(castle->flags(), kCastleVisited | kCastleGarrisonKnown);
    answer(*box, "No");
    EXPECT_FALSE(openBox<MessageBoxForm>());

    // "No" does not settle the matter: the same step asks again.
    box = askAt(castle);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->cancelButton(), "No");
    play({[] { platform::headless::pressKey(VK_ESCAPE); }});
    EXPECT_FALSE(openBox<MessageBoxForm>()) << "esc answers No";
    EXPECT_TRUE(s_sieges.empty());
    EXPECT_EQ(castle->owner()->tag(), "Mon");
}

TEST_F(SiegeSceneTest, YesWithoutSiegeWeaponsSaysWhatIsMissing) {
    // The recorder is in place so that the empty list at the end shows that "Yes" asked for no
    // siege.
    worldSeams().startSiege = recordSiege;
    CountedRef<CastleObj> castle = firstCastleOf("Mon");
    CountedRef<SiegePromptBox> box = askAt(castle);
    ASSERT_TRUE(box);
    answer(*box, "Yes");
    // The question has closed by the time the notice is up; the two are not stacked.
    EXPECT_FALSE(openBox<SiegePromptBox>());
    CountedRef<InfoBox> notice = openBox<InfoBox>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(textOf(*notice), u"You need siege weapons to lay siege to a castle.");
    EXPECT_TRUE(notice->findChild("Continue"));
    EXPECT_TRUE(hasPicture(*notice)) << "the siege engine";
    saveShot("siege-no-weapons.png");
    answer(*notice, "Continue");
    EXPECT_FALSE(openBox<MessageBoxForm>());
    EXPECT_TRUE(s_sieges.empty()) << "no battle";
}

TEST_F(SiegeSceneTest, YesWithSiegeWeaponsStartsTheSiegeOfTheCastleAndItsGarrison) {
    MainHero::instance().setSiegeWeapons(true);
    CountedRef<CastleObj> castle = firstCastleOf("Mon");
    // Without the battle's seam, "Yes" only closes the question; a "Button" that no button sent is
    // no answer.
    worldSeams().startSiege = nullptr;
    CountedRef<SiegePromptBox> box = askAt(castle);
    ASSERT_TRUE(box);
    // This message names no sender, so the box cannot tell which button was meant: it returns
    // false and stays open.
    GuiMessage unsent("Button");
    EXPECT_FALSE(box->handleMessage(unsent));
    EXPECT_TRUE(openBox<SiegePromptBox>());
    answer(*box, "Yes");
    EXPECT_FALSE(openBox<MessageBoxForm>());

    worldSeams().startSiege = recordSiege;
    box = askAt(castle);
    ASSERT_TRUE(box);
    answer(*box, "Yes");
    // Fatal on another count, since the next lines read the first entry.
    ASSERT_EQ(s_sieges.size(), 1u);
    EXPECT_EQ(s_sieges[0].castle, castle);
    // The seam gets the castle's own garrison object, not a copy.
    EXPECT_EQ(s_sieges[0].garrison, castle->garrison());
    EXPECT_TRUE(openBox<SiegePromptBox>()) << "the battle's screen takes the question away";
    EXPECT_EQ(castle->owner()->tag(), "Mon") << "nothing is won before the battle";
    EXPECT_EQ(MainHero::instance().castleCount(), 0);
}

TEST_F(SiegeSceneTest, AVillainsCastleNamesHimWithHisPortraitAndFindsHim) {
    CountedRef<CastleObj> castle = firstCastleOf("Vil");
    ASSERT_TRUE(castle);
    // The reference cast throws if the owner is no VillainOwner. The villain is held by reference,
    // so isLocated() below shows his state before and after the question.
    const Villain& villain = *dynamic_cast<VillainOwner&>(*castle->owner()).villain();
    EXPECT_FALSE(villain.isLocated());
    CountedRef<SiegePromptBox> box = askAt(castle);
    ASSERT_TRUE(box);
    EXPECT_EQ(textOf(*box), u"Castle " + castle->nameText() + u"\n" + villain.displayName() +
                                u" and followers occupy this castle. Lay siege?");
    EXPECT_TRUE(hasPicture(*box)) << "his portrait";
    // Opening the question is enough to locate him; it has not been answered yet.
    EXPECT_TRUE(villain.isLocated());
    // Draws a frame with the box in it first, since the shot saves what is on the display.
    play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
    saveShot("siege-villain.png");
    answer(*box, "No");
    EXPECT_FALSE(openBox<MessageBoxForm>());
}

} // namespace
