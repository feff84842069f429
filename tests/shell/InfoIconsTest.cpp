// The status icons on the default data set: the pictures the hero's state gives, the gold shown,
// the map pieces found, and the taps and keys that activate them.
#include <gtest/gtest.h>

#include <vector>

#include "GameRunSupport.h"
#include "engine/core/ConfigParser.h"
#include "engine/core/ReadBuffer.h"
#include "engine/graphics/Painter.h"
#include "game/shell/InfoIcons.h"
#include "game/world/MainHero.h"

namespace {

// Draws one thing on a black screen.
class Scene : public Drawable {
public:
    // The paint function is stored and run in draw, after the black ground is laid, so one class
    // serves both for widgets and for plain pictures.
    explicit Scene(std::function<void()> paint) : m_paint(std::move(paint)) {}
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(0xFF000000);
        // Painting the same black ground every time means that transparent parts of an icon and of
        // its reference picture come out equal, with nothing left from the frame before.
        painter->fillRect({0, 0, 320, 240});
        m_paint();
    }

private:
    std::function<void()> m_paint;
};

// Renders one frame and returns the pixels of the region, row after row. The paint function runs
// before this returns, so callers may capture their locals by reference.
std::vector<std::uint16_t> render(const Rect& region, std::function<void()> paint) {
    renderFrame(makeRef<Scene>(std::move(paint)).get());
    return shownRegion(region);
}

// Gives the expected side of the comparisons: the named picture drawn with its top left corner at
// that of the region, where the icon under test also sits.
std::vector<std::uint16_t> renderPicture(const Rect& region, const char* name) {
    return render(region, [&] { getImage(name)->draw({region.x, region.y}, kDrawNormal); });
}

// Records the messages its children send; held by a counted reference, as every receiver is.
class Recorder : public Container {
public:
    // Returning true reports every message as handled. The names are kept in the order of arrival,
    // so tests clear the list before the step they want to look at.
    bool handleMessage(GuiMessage& message) override {
        received.push_back(message.name);
        return true;
    }
    std::vector<NarrowString> received;
};

// The parent and the returned reference both hold the icon. Adding it to the recorder is what
// gives its messages somewhere to go.
template <typename Icon> CountedRef<Icon> placed(Recorder& parent, const Rect& bounds) {
    CountedRef<Icon> icon = makeRef<Icon>();
    icon->setBounds(bounds);
    parent.addChildOnTop(icon);
    return icon;
}

class InfoIconsTest : public GameRunTest {
protected:
    // The hero is a single shared object, so he is put back to a default one after the start and
    // again in TearDown. Gold, spells or finds set by one test would otherwise reach the next.
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
        MainHero::instance() = MainHero();
    }
    void TearDown() override {
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }
    const Rect kIcon{100, 50, 48, 48};
    const Rect kSmall{100, 50, 28, 24};
};

TEST_F(InfoIconsTest, TheGameFormsFactoryMakesTheFiveIcons) {
    // The form makes a widget from its type name. The casts check the actual class, so a fallback
    // widget of another type would fail as well as a null one.
    CountedRef<GameForm> form = makeRef<GameForm>();
    EXPECT_TRUE(dynamic_cast<ContractInfo*>(form->createWidget("ContractInfo").get()));
    EXPECT_TRUE(dynamic_cast<WeaponInfo*>(form->createWidget("WeaponInfo").get()));
    EXPECT_TRUE(dynamic_cast<SpellInfo*>(form->createWidget("SpellInfo").get()));
    EXPECT_TRUE(dynamic_cast<MapPieces*>(form->createWidget("MapPieces").get()));
    EXPECT_TRUE(dynamic_cast<GoldInfo*>(form->createWidget("GoldInfo").get()));
}

TEST_F(InfoIconsTest, TheHerosStateChoosesThePicture) {
    CountedRef<Recorder> parent = makeRef<Recorder>();
    MainHero& hero = MainHero::instance();
    CountedRef<WeaponInfo> weapon = placed<WeaponInfo>(*parent, kSmall);
    // A default hero has no siege weapons, and the icon shows the plain "NoWeapon" picture.
    // Setting the flag later changes what the same widget draws, without creating it anew.
    EXPECT_EQ(render(kSmall, [&] { weapon->draw(); }), renderPicture(kSmall, "Img\\UI\\NoWeapon"));
    EXPECT_FALSE(weapon->clip()) << "no clip while unavailable";
    hero.setSiegeWeapons(true);
    EXPECT_EQ(render(kSmall, [&] { weapon->draw(); }), renderPicture(kSmall, "Img\\UI\\Siege.Layer 1"));
    ASSERT_TRUE(weapon->clip());
    EXPECT_EQ(weapon->clip()->frameCount(), 4);
    // The address is kept for comparison only: after a tick and another draw the icon must still
    // hold this clip and not a newly made one.
    AnimationClip* first = weapon->clip().get();
    // One tick moves the four-frame clip on by one frame, from "Siege.Layer 1" to "Siege.Layer 2".
    weapon->tick();
    EXPECT_EQ(render(kSmall, [&] { weapon->draw(); }), renderPicture(kSmall, "Img\\UI\\Siege.Layer 2"));
    EXPECT_EQ(weapon->clip().get(), first) << "the clip stays for the widget's life";

    CountedRef<SpellInfo> spell = placed<SpellInfo>(*parent, kSmall);
    EXPECT_EQ(render(kSmall, [&] { spell->draw(); }), renderPicture(kSmall, "Img\\UI\\NoSpell"));
    hero.enableSpells();
    EXPECT_EQ(render(kSmall, [&] { spell->draw(); }), renderPicture(kSmall, "Img\\UI\\Spell.Layer 1"));

    CountedRef<ContractInfo> contract = placed<ContractInfo>(*parent, kIcon);
    EXPECT_EQ(render(kIcon, [&] { contract->draw(); }), renderPicture(kIcon, "Img\\UI\\NoContract"));
}

TEST_F(InfoIconsTest, AFocusedIconIsFramed) {
    CountedRef<Recorder> parent = makeRef<Recorder>();
    CountedRef<ContractInfo> contract = placed<ContractInfo>(*parent, kIcon);
    contract->makeFocusable();
    parent->moveFocus(contract.get());
    ASSERT_TRUE(contract->isFocused());
    // Focus belongs to the parent container, so the icon is made focusable and the focus is moved
    // through the parent before drawing.
    std::vector<std::uint16_t> framed = render(kIcon, [&] { contract->draw(); });
    EXPECT_EQ(framed.front(), 0xFFFF) << "white outline at the corner";
    // Pixels come row by row, 48 to a row, so index 48 + 1 = 49 is the second pixel of the second
    // row. White there means a second outline lies directly inside the first.
    EXPECT_EQ(framed[size_t(kIcon.w) + 1], 0xFFFF) << "and the one inside it";
    EXPECT_NE(framed, renderPicture(kIcon, "Img\\UI\\NoContract"));
}

TEST_F(InfoIconsTest, TheGoldInThousandsAndItsPreview) {
    CountedRef<Recorder> parent = makeRef<Recorder>();
    CountedRef<GoldInfo> gold = placed<GoldInfo>(*parent, {100, 50, 28, 47});
    MainHero& hero = MainHero::instance();
    hero.setGold(999);
    // Thousands are rounded down: 999 shows 0 and 2999 shows 2.
    EXPECT_EQ(gold->shownThousands(), 0);
    hero.setGold(2999);
    EXPECT_EQ(gold->shownThousands(), 2);
    hero.setGold(7000);
    GuiMessage preview("TmpGold");
    preview.intArg = 2500;
    // The icon takes the amount from the message, 2500 shown as 2, yet returns false, so the
    // sender cannot read the result as a sign that it was ignored.
    EXPECT_FALSE(gold->handleMessage(preview)) << "still reported not handled";
    EXPECT_EQ(gold->shownThousands(), 2);
    // A real change of gold during the preview must not show through. The value -1 ends the
    // preview, and the 9000 set meanwhile then appears as 9.
    hero.setGold(9000);
    EXPECT_EQ(gold->shownThousands(), 2) << "the preview until -1";
    preview.intArg = -1;
    gold->handleMessage(preview);
    EXPECT_EQ(gold->shownThousands(), 9);
    hero.setGold(2999);
    // The two drawings show 2 and 0, so they can be equal only if the number is not painted.
    std::vector<std::uint16_t> two = render({100, 50, 28, 47}, [&] { gold->draw(); });
    hero.setGold(999);
    EXPECT_NE(render({100, 50, 28, 47}, [&] { gold->draw(); }), two) << "the number is drawn";
}

TEST_F(InfoIconsTest, MapPiecesFromArtifactsAndCapturedVillains) {
    // T1 and T2 name the same piece and T3 has no PY. T4, T5 and T6 lie outside the grid on one
    // axis, and T7 gives PX as 2.0. Of the villains, 103 is complete and 108 has no PY.
    const std::string source("Artifacts {\n"
                             " T1 { PX = 1 PY = 2 }\n"
                             " T2 { PX = 1 PY = 2 }\n"
                             " T3 { PX = 3 }\n"
                             " T4 { PX = 5 PY = 0 }\n"
                             " T5 { PX = 0 PY = 7 }\n"
                             " T6 { PX = -1 PY = 0 }\n"
                             " T7 { PX = 2.0 PY = 1 }\n"
                             "}\n"
                             "Villains {\n 103 { PX = 4 PY = 4 }\n 108 { PX = 0 }\n}\n");
    ReadBuffer text(std::vector<char>(source.begin(), source.end()));
    // The entries are parsed into the configuration already loaded from the default data, which is
    // why the villain numbers must not clash with existing ones.
    parseConfig(rootDispatcher(), text);
    MainHero& hero = MainHero::instance();
    for (const char* id : {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "Unknown"})
        hero.addArtifact(id);
    // Numbers the default data's villains leave free.
    hero.captureVillain(103);
    hero.captureVillain(108);
    CountedRef<Recorder> parent = makeRef<Recorder>();
    CountedRef<MapPieces> pieces = placed<MapPieces>(*parent, {100, 50, 47, 47});
    // The pieces are worked out from the hero's finds, so this has to follow the artifacts and
    // captures above.
    pieces->rebuildPieces();
    // The array index is PY and the bit is PX. T1 at (1, 2) sets bit 1 of row 2, and villain 103
    // at (4, 4) sets bit 4 of row 4.
    std::array<std::uint8_t, kPuzzleSide> want{0, 0, 1u << 1, 0, 1u << 4};
    EXPECT_EQ(pieces->pieces(), want) << "one piece for the two finds of (1, 2), none for a find without "
                                         "PY, outside 0..4, not an int, or unknown";
    // The miniature shows the bricks that are left: one fewer than without the finds.
    std::vector<std::uint16_t> found = render({100, 50, 47, 47}, [&] { pieces->draw(); });
    // The hero loses his finds without a further call to rebuildPieces, so the next drawing is
    // expected to follow the new state by itself.
    MainHero::instance() = MainHero();
    EXPECT_NE(render({100, 50, 47, 47}, [&] { pieces->draw(); }), found);
}

TEST_F(InfoIconsTest, APenLiftedInsideActivatesWhereverItWentDown) {
    CountedRef<Recorder> parent = makeRef<Recorder>();
    CountedRef<WeaponInfo> weapon = placed<WeaponInfo>(*parent, kSmall);
    CountedRef<SpellInfo> spell = placed<SpellInfo>(*parent, {140, 50, 28, 24});
    CountedRef<ContractInfo> contract = placed<ContractInfo>(*parent, {100, 80, 48, 48});
    CountedRef<MapPieces> pieces = placed<MapPieces>(*parent, {160, 80, 47, 47});
    CountedRef<GoldInfo> gold = placed<GoldInfo>(*parent, {210, 80, 28, 47});
    struct Case {
        Widget* icon;
        const char* message;
    } cases[] = {{weapon.get(), "ShowArmyInfo"},
                 {spell.get(), "ShowSpellInfo"},
                 {contract.get(), "ShowContractInfo"},
                 {pieces.get(), "ShowPuzzle"},
                 {gold.get(), "ShowHeroInfo"}};
    // The icons are called directly, not through the parent, so the result depends on the icon's
    // own test of the point against its bounds.
    for (const Case& c : cases) {
        Point inside = c.icon->bounds().center();
        // Three pixels up and left of the corner is outside this icon and, with the places chosen
        // above, on none of the others.
        Point outside{c.icon->bounds().x - 3, c.icon->bounds().y - 3};
        parent->received.clear();
        EXPECT_FALSE(c.icon->onStylus({kStylusDown, inside.x, inside.y, kModLeftButton, 1}));
        EXPECT_FALSE(c.icon->onStylus({kStylusUp, outside.x, outside.y, 0, 1}));
        EXPECT_TRUE(parent->received.empty()) << c.message << ": down inside, up outside";
        EXPECT_FALSE(c.icon->onStylus({kStylusDown, outside.x, outside.y, kModLeftButton, 1}));
        // Only the place where the pen is lifted counts. The pen went down outside in the line
        // before, and this still activates the icon and returns true.
        EXPECT_TRUE(c.icon->onStylus({kStylusUp, inside.x, inside.y, 0, 1}));
        EXPECT_EQ(parent->received, std::vector<NarrowString>{c.message}) << "down outside, up inside";

        parent->received.clear();
        KeyCode select = guiKeyCode(GuiKey::Select);
        EXPECT_FALSE(c.icon->onKey(select, true)) << c.message << ": not focused";
        c.icon->makeFocusable();
        parent->moveFocus(c.icon);
        EXPECT_FALSE(c.icon->onKey(select, false)) << "a key going up";
        EXPECT_TRUE(c.icon->onKey(guiKeyCode(GuiKey::Start), true));
        EXPECT_TRUE(c.icon->onKey(select, true));
        // Four key events were sent since the list was cleared: select without focus, select going
        // up, then start and select going down. The last two make the count of 2.
        EXPECT_EQ(parent->received.size(), 2u) << c.message;
    }
}

} // namespace
