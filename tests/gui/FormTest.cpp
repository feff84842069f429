// Form drawing: the background picture at screen point (0, 0) under the children, whatever the bounds.
#include "engine/gui/Form.h"

#include <vector>

#include "engine/graphics/Renderer.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Fills its bounds with one colour.
class Swatch : public Widget {
public:
    Swatch(Rect bounds, DWORD argb) : m_argb(argb) { setBounds(bounds); }
    void draw() override {
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(m_argb);
        painter->fillRect(bounds());
    }

private:
    DWORD m_argb;
};

// Draws a picture at a point, as the reference for the background.
class PictureAt : public Drawable {
public:
    PictureAt(CountedRef<RleSprite> image, Point p) : m_image(std::move(image)), m_point(p) {}
    void draw() override { m_image->draw(m_point, kDrawNormal); }

private:
    CountedRef<RleSprite> m_image;
    Point m_point;
};

using Pixels = std::vector<DWORD>;

Pixels pixelsOf(const ISurface& s) {
    Size size = s.getSize();
    Pixels out;
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            out.push_back(pixelAt(s, x, y));
    return out;
}

// A 20 x 12 picture with a gradient, so that a shifted or mirrored copy shows.
CountedRef<RleSprite> makePicture(OffscreenRenderer& renderer) {
    CountedRef<RleSprite> image = renderer.createImage();
    auto source = makeSoftSurface(12, 20, 24);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 12; ++x)
            setPixelAt(*source, x, y, static_cast<DWORD>(((x * 20) << 16) | ((y * 12) << 8) | 0x80));
    image->build(*source, kSpritePlain);
    return image;
}

using FormTest = GuiTest;

TEST_F(FormTest, BackgroundIsDrawnAtTheScreenOriginWhateverTheBounds) {
    Pixels reference;
    {
        TestScreen screen(240, 320, 16);
        renderFrame(CountedRef<Drawable>(new PictureAt(makePicture(*screen.renderer), {0, 0})));
        reference = pixelsOf(screen.screen());
    }
    TestScreen screen(240, 320, 16);
    CountedRef<Form> form(new Form);
    form->setBounds({100, 60, 120, 80});
    form->setBackground(makePicture(*screen.renderer));
    renderFrame(form);
    EXPECT_EQ(pixelsOf(screen.screen()), reference);
    EXPECT_NE(reference, Pixels(reference.size(), 0)) << "the picture drew something";
}

TEST_F(FormTest, ChildrenAreDrawnOverTheBackgroundBackToFront) {
    TestScreen screen(240, 320, 16);
    CountedRef<Form> form(new Form);
    form->setBackground(makePicture(*screen.renderer));
    // Front child first: it covers the back one where they overlap.
    form->addChildAtBottom(CountedRef<Widget>(new Swatch({0, 0, 4, 4}, 0xFFFF0000)));
    form->addChildAtBottom(CountedRef<Widget>(new Swatch({2, 2, 4, 4}, 0xFF0000FF)));
    renderFrame(form);
    // Logical (x, y) lies at device column y, row 319 - x.
    auto logicalAt = [&](int x, int y) { return pixelAt(screen.screen(), y, 319 - x); };
    EXPECT_EQ(logicalAt(0, 0), 0xF800u);
    EXPECT_EQ(logicalAt(3, 3), 0xF800u);
    EXPECT_EQ(logicalAt(5, 5), 0x001Fu);
    EXPECT_NE(logicalAt(10, 10), 0u) << "the background shows beside the children";
}

TEST_F(FormTest, FormWithoutBackgroundDrawsOnlyItsChildren) {
    TestScreen screen(240, 320, 16);
    CountedRef<Form> form(new Form);
    form->addChildAtBottom(CountedRef<Widget>(new Swatch({0, 0, 2, 2}, 0xFFFFFFFF)));
    renderFrame(form);
    Pixels pixels = pixelsOf(screen.screen());
    size_t lit = 0;
    for (DWORD p : pixels)
        lit += p != 0;
    EXPECT_EQ(lit, 4u);
}

} // namespace
