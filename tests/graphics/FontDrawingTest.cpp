// Justified text: the placement by two-letter codes and the drawing through the frame's painter.
#include "engine/graphics/FontDrawing.h"

#include <functional>

#include <gtest/gtest.h>

#include "engine/graphics/FnmFont.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "tests/graphics/FnmFontFixture.h"

namespace {

struct JustifyCase {
    const char* code;
    Rect rect;
    Size text;
    Point expected;
};

TEST(DrawTextJustified, CodesPlaceTheTextAsTheirLettersSay) {
    const JustifyCase cases[] = {
        {"RB", {0, 0, 100, 20}, {30, 10}, {69, 9}},
        {"CC", {0, 0, 100, 20}, {30, 10}, {35, 5}},
        {"LT", {0, 0, 100, 20}, {30, 10}, {0, 0}},
        {"CT", {10, 5, 101, 21}, {31, 11}, {45, 5}},  // (10 + 50) - 15
        {"RC", {10, 5, 101, 21}, {31, 11}, {79, 10}}, // 10 + 101 - 31 - 1, (5 + 10) - 5
        {"LB", {10, 5, 101, 21}, {31, 11}, {10, 14}}, // 5 + 21 - 11 - 1
        {"C", {0, 0, 100, 20}, {30, 10}, {35, 0}},    // one letter: top edge
        {"", {4, 6, 100, 20}, {30, 10}, {4, 6}},
        {"cc", {0, 0, 100, 20}, {30, 10}, {0, 0}},   // lower case is no code letter
        {"BR", {0, 0, 100, 20}, {30, 10}, {0, 0}},   // letters count only in their own place
        {"CC", {0, 0, 10, 10}, {30, 20}, {-10, -5}}, // larger than the box: centred over it
        {"CC", {-11, -7, 5, 3}, {3, 1}, {-10, -6}},  // halves truncate toward zero
    };
    for (const JustifyCase& c : cases)
        EXPECT_EQ(justifiedPosition(c.text, c.rect, c.code), c.expected)
            << c.code << " in {" << c.rect.x << ", " << c.rect.y << ", " << c.rect.w << ", " << c.rect.h
            << "}";
}

// A frame root that runs one drawing step with the frame's painter.
class Step : public Drawable {
public:
    explicit Step(std::function<void()> body) : m_body(std::move(body)) {}
    void draw() override { m_body(); }

private:
    std::function<void()> m_body;
};

void drawFrame(std::function<void()> body) {
    renderFrame(CountedRef<Drawable>(new Step(std::move(body))));
}

// Logical (landscape) pixel of a 240 x 320 portrait screen.
WORD logicalPixel(OffscreenRenderer& renderer, int x, int y) {
    SurfaceDescriptor d = renderer.screen()->describe();
    return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(d.bits) + (319 - x) * d.pitch)[y];
}

TEST(DrawTextJustified, DrawsWithTheFramePainterInLogicalCoordinates) {
    OffscreenRenderer renderer({240, 320}, 16);
    CountedRef<FnmFont> font = makeRef<FnmFont>();
    font->loadBytes(font_fixture::smallFont().build(), "small.fnm");
    // "AB" measures 13 x 3: "RB" over the whole screen puts it at (320 - 13 - 1, 240 - 3 - 1).
    drawFrame([&] {
        currentPainter()->setColor(0xFF00FF00);
        drawTextJustified(u"AB", {0, 0, 320, 240}, "RB", font.get());
    });
    EXPECT_EQ(logicalPixel(renderer, 306, 236), 0x07E0);
    EXPECT_EQ(logicalPixel(renderer, 307, 237), 0x07E0);
    EXPECT_EQ(logicalPixel(renderer, 307, 236), 0);
    EXPECT_EQ(logicalPixel(renderer, 317, 237), 0x07E0) << "B's last column";
    EXPECT_EQ(logicalPixel(renderer, 318, 238), 0) << "the spacing after B stays blank";
}

TEST(DrawTextJustified, NothingIsDrawnWithoutAFontOrOutsideAFrame) {
    OffscreenRenderer renderer({240, 320}, 16);
    clearFontRegistry();
    CountedRef<FnmFont> font = makeRef<FnmFont>();
    font->loadBytes(font_fixture::smallFont().build(), "small.fnm");
    drawFrame([&] {
        currentPainter()->setColor(0xFFFFFFFF);
        drawTextJustified(u"AB", {0, 0, 320, 240}, "LT"); // no default font registered
    });
    drawTextJustified(u"AB", {0, 0, 320, 240}, "LT", font.get()); // no frame, no painter
    EXPECT_EQ(logicalPixel(renderer, 0, 0), 0);
    EXPECT_EQ(font->refCount(), 1);
    // A font that no counted reference holds (here one on the stack) survives the call.
    FnmFont unheld;
    unheld.loadBytes(font_fixture::smallFont().build(), "small.fnm");
    drawFrame([&] {
        currentPainter()->setColor(0xFFFFFFFF);
        drawTextJustified(u"A", {0, 0, 320, 240}, "LT", &unheld);
    });
    EXPECT_EQ(unheld.refCount(), 0);
    EXPECT_NE(logicalPixel(renderer, 0, 0), 0);
}

} // namespace
