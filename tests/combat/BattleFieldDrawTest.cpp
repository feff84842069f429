// The battlefield's pixels on the headless display: the squads' count boxes, the enemy's mirrored
// pictures, the picture and frame of a squad without sprite, the frost, the cursor, the "HALF" label
// and how long the strike's effect stays.
#include <gtest/gtest.h>

#include <set>

#include "engine/graphics/Font.h"
#include "engine/graphics/FontRegistry.h"
#include "game/world/TextFormat.h"
#include "tests/combat/BattleTestSupport.h"
#include "tools/s16/S16Convert.h"

namespace combat_test {
namespace {

// Quarters of a battle picture in four colours, so that mirroring and flipping show apart.
constexpr DWORD kTopLeft = 0xFFFF0000;
constexpr DWORD kTopRight = 0xFF00FF00;
constexpr DWORD kBottomLeft = 0xFF0000FF;
constexpr DWORD kBottomRight = 0xFFFFFFFF;

std::string quarteredPicture() {
    RgbaImage image{48, 40, std::vector<std::uint8_t>(48 * 40 * 4)};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            DWORD c = y < 20 ? (x < 24 ? kTopLeft : kTopRight) : (x < 24 ? kBottomLeft : kBottomRight);
            std::uint8_t* p = image.at(x, y);
            p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c), p[3] = 255;
        }
    std::vector<std::uint8_t> bytes = encodeS16(image, kSpriteAlpha);
    return std::string(bytes.begin(), bytes.end());
}

class BattleFieldDrawTest : public BattleTest {
protected:
    // The shown pixel at a logical point, as 5-6-5.
    static DWORD pixel(int x, int y) {
        return platform::headless::display().pixels[static_cast<size_t>(319 - x) * 240 + y];
    }
    void redraw() {
        requestRedraw();
        step();
    }
    Rect cell(Point c) const { return form().cellRect(c); }
    // The box of a count in the Small font, flush with the cell's bottom-right corner.
    static Rect countBox(const Rect& cell, int count) {
        Size size = fontByName("Small")->measure(wideDecimal(count));
        return {cell.x + cell.w - size.w, cell.y + cell.h - size.h, size.w, size.h};
    }
    // The colours shown inside a rectangle.
    static std::set<DWORD> colours(const Rect& r) {
        std::set<DWORD> seen;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                seen.insert(pixel(x, y));
        return seen;
    }
};

// Each side's count on its own colours, in a box exactly the text's size in the cell's corner.
TEST_F(BattleFieldDrawTest, CountsStandInBoxesFlushWithTheCellsBottomRightCorner) {
    testLeadership() = 2000;
    startBattle("Spearmen:1234,Shades:5000", "Reapers:77");
    struct Case {
        CountedRef<Squad> squad;
        DWORD box, text;
    };
    const Case cases[] = {
        {hero(0), 0xFF000000, 0xFFFFFFFF},
        {hero(1), 0xFFC00000, 0xFFFFFFFF}, // out of control: the leadership holds 2000 of 5000
        {enemy(0), 0xFF0000FF, 0xFFFFFF00},
    };
    ASSERT_TRUE(hero(1)->isOutOfControl());
    redraw();
    for (const Case& c : cases) {
        SCOPED_TRACE(toNarrow(c.squad->name()));
        Rect r = cell(def(c.squad).cell);
        Rect box = countBox(r, c.squad->count());
        EXPECT_EQ(colours(box), (std::set<DWORD>{rgb565(c.box), rgb565(c.text)}));
        EXPECT_EQ(box.x + box.w, r.x + r.w) << "flush with the cell's right edge";
        EXPECT_EQ(box.y + box.h, r.y + r.h) << "flush with the cell's bottom";
        // Just outside the box the unit's picture shows.
        EXPECT_EQ(pixel(box.x - 1, box.y + box.h / 2), 0xF800u);
        EXPECT_EQ(pixel(box.x + box.w / 2, box.y - 1), 0xF800u);
    }
    EXPECT_EQ(countBox(cell(def(hero(0)).cell), 1234).w, fontByName("Small")->measure(u"1234").w);
}

// The enemy faces the hero's side: its picture is the hero's mirrored left to right, never turned
// upside down; a squad without its sprite shows the unit's picture, mirrored for the enemy too, and
// the current one a yellow double frame.
TEST_F(BattleFieldDrawTest, TheEnemysPicturesAreMirroredLeftToRight) {
    for (int layer = 1; layer <= 4; ++layer)
        device().write("root/Img/Army/Lancers.Layer " + std::to_string(layer) + ".s16", quarteredPicture());
    startBattle("Lancers:5", "Lancers:5");
    // Inner points of each quarter (pictures land a column right of their point).
    auto quarters = [&](Point c) {
        Rect r = cell(c);
        return std::vector<DWORD>{pixel(r.x + 10, r.y + 8), pixel(r.x + 38, r.y + 8),
                                  pixel(r.x + 10, r.y + 32), pixel(r.x + 38, r.y + 32)};
    };
    const std::vector<DWORD> facingRight = {rgb565(kTopLeft), rgb565(kTopRight), rgb565(kBottomLeft),
                                            rgb565(kBottomRight)};
    const std::vector<DWORD> facingLeft = {rgb565(kTopRight), rgb565(kTopLeft), rgb565(kBottomRight),
                                           rgb565(kBottomLeft)};
    // Away from the screen's first column, which stays black.
    place(hero(0), {1, 1});
    redraw();
    EXPECT_EQ(quarters(def(hero(0)).cell), facingRight);
    EXPECT_EQ(quarters(def(enemy(0)).cell), facingLeft);

    def(hero(0)).sprite.reset();
    def(enemy(0)).sprite.reset();
    redraw();
    EXPECT_EQ(quarters(def(hero(0)).cell), facingRight) << "the unit's picture instead";
    EXPECT_EQ(quarters(def(enemy(0)).cell), facingLeft) << "mirrored the same way";
    ASSERT_EQ(form().currentSquad().get(), hero(0).get());
    Rect current = cell(def(hero(0)).cell);
    // The frame lies under the picture, which starts a column right: its left column shows.
    for (int y : {current.y + 4, current.y + 20, current.y + 30}) {
        EXPECT_EQ(pixel(current.x, y), rgb565(0xFFFFFF00));
        EXPECT_NE(pixel(cell(def(enemy(0)).cell).x, y), rgb565(0xFFFFFF00))
            << "only around the current squad";
    }
}

TEST_F(BattleFieldDrawTest, TheFrostLiesOverAFrozenSquadUntilTheNextRound) {
    startBattle("Spearmen:10", "Shades:8");
    Rect shades = cell(def(enemy(0)).cell);
    def(enemy(0)).frozen = true;
    redraw();
    EXPECT_EQ(colours({shades.x + 2, shades.y + 2, 20, 20}), (std::set<DWORD>{kFrostPixel}));
    tapButton("Turn");
    ASSERT_TRUE(waitForPlayer());
    EXPECT_FALSE(def(enemy(0)).frozen) << "the frozen squad passed its turn";
    redraw();
    EXPECT_EQ(colours({shades.x + 2, shades.y + 2, 20, 20}), (std::set<DWORD>{0xF800}));
}

// A pressed cell shows what lifting the pen there would do, and only while the pen is on it.
TEST_F(BattleFieldDrawTest, TheCursorShowsOnlyWhileThePenIsInsideThePressedCell) {
    startBattle("Spearmen:10", "Shades:8");
    Rect target = cell({1, 0});
    Point centre = target.center();
    pressCell({1, 0});
    EXPECT_EQ(pixel(centre.x, centre.y), kCursorPixel);
    moveToCell({2, 2});
    EXPECT_EQ(pixel(centre.x, centre.y), 0x07E0u) << "the ground again";
    moveToCell({1, 0});
    EXPECT_EQ(pixel(centre.x, centre.y), kCursorPixel);
    liftOnCell({1, 0});
    EXPECT_EQ(pixel(centre.x, centre.y), 0xF800u) << "the squad stepped there";
}

TEST_F(BattleFieldDrawTest, HalfIsWhiteOnARedBoxCentredOnItsCell) {
    startBattle("Spearmen:10", "Shades:8");
    CountedRef<HalfEffect> half = makeRef<HalfEffect>();
    form().addEffect(half, {2, 2});
    step();
    Rect r = cell({2, 2});
    Size text = half->font()->measure(u"HALF");
    Rect box{0, 0, text.w + 4, text.h + 4};
    box.centerOn(r.center());
    EXPECT_EQ(colours(box), (std::set<DWORD>{rgb565(0xFFC00000), rgb565(0xFFFFFFFF)}));
    EXPECT_EQ(colours({box.x, box.y, box.w, 2}), (std::set<DWORD>{rgb565(0xFFC00000)})) << "a 2-pixel margin";
    EXPECT_EQ(pixel(box.x - 1, box.y + box.h / 2), 0x07E0u);
    for (int i = 0; i < kHalfTicks - 1; ++i)
        half->tick();
    EXPECT_TRUE(form().hasChild(half.get()));
    half->tick();
    EXPECT_FALSE(form().hasChild(half.get())) << "gone after five ticks";
}

// A strike lasts its animation's frames, or 25 ticks when "Strike" is not defined (and then shows
// nothing).
TEST_F(BattleFieldDrawTest, AStrikeLastsItsAnimationOr25Ticks) {
    startBattle("Spearmen:10", "Shades:8");
    struct Case {
        bool defined;
        int ticks;
    };
    for (const Case& c : {Case{false, 25}, Case{true, 8}}) {
        SCOPED_TRACE(c.ticks);
        if (c.defined)
            defineAnimation("Strike", {"Img\\Army\\Reapers.Layer 1", 4, 2});
        form().addStrike("Strike", {2, 2});
        StrikeEffect* strike = topEffect<StrikeEffect>();
        ASSERT_NE(strike, nullptr);
        CountedRef<StrikeEffect> held(strike);
        EXPECT_EQ(strike->clip() != nullptr, c.defined);
        redraw();
        Point centre = cell({2, 2}).center();
        EXPECT_EQ(pixel(centre.x, centre.y), c.defined ? 0xF800u : 0x07E0u);
        for (int i = 0; i < c.ticks - 1; ++i)
            strike->tick();
        EXPECT_TRUE(form().hasChild(strike));
        strike->tick();
        EXPECT_FALSE(form().hasChild(strike));
    }
}

} // namespace
} // namespace combat_test
