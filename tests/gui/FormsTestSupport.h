// A fixture for form and widget tests: a 320 x 240 offscreen screen, the fixture device root, a block
// font, and pixel reading in screen coordinates.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/Painter.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PointerSink.h"
#include "platform/DeviceRoot.h"
#include "tests/gui/GuiTestSupport.h"

// Every character is 6 pixels wide and 8 high; all but the blank draw a 5 x 7 block.
class BlockFont : public Font {
public:
    static constexpr int kAdvance = 6;
    static constexpr int kHeight = 8;

    Size measure(const WideString& text) override {
        return {kAdvance * static_cast<int>(text.size()), kHeight};
    }
    void draw(Painter& painter, Point p, const WideString& text) override {
        for (char16_t c : text) {
            if (c != u' ')
                painter.fillRect({p.x, p.y, kAdvance - 1, kHeight - 1});
            p.x += kAdvance;
        }
    }
    int charAdvance(char16_t) override { return kAdvance; }
    int height() override { return kHeight; }
};

// A container that logs every message as "<name> from <sender> <intArg>".
class Listener : public Container {
public:
    explicit Listener(CallLog& log) : m_log(log) {}
    bool handleMessage(GuiMessage& m) override {
        m_log.push_back(m.name + " from " + m.senderName() + " " + std::to_string(m.intArg));
        return true;
    }

private:
    CallLog& m_log;
};

// A new widget added at the bottom of `parent`, then named and placed, as the form loader does it.
template <typename T> CountedRef<T> addWidget(Container& parent, const char* name, Rect bounds) {
    CountedRef<T> widget(new T);
    parent.addChildAtBottom(widget);
    widget->setName(name);
    widget->setBounds(bounds);
    return widget;
}

// The device root built from tests/fixtures/forms.
inline std::string formsFixtureRoot() {
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/tests/fixtures/forms";
}

// 5-6-5 of an ARGB colour, as the 16-bit screen stores it.
inline DWORD rgb565(DWORD argb) {
    return ((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) | ((argb >> 3) & 0x001F);
}

class FormsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        resetRotatedSpriteOrigin();
        renderer = std::make_unique<OffscreenRenderer>(Size{240, 320}, 16);
        platform::setDeviceRoot(formsFixtureRoot());
        font = CountedRef<Font>(new BlockFont);
        setStandardFont(font);
        m_savedExtension = defaultImageExtension();
        setDefaultImageExtension(".s16");
        clearImageCache();
        resetResourceRegistry();
        // The device root itself is the one resource folder.
        resourceRegistry().commonChain->add(makeRef<DirectorySource>(u"\\"));
        setGuiFlags(~0, false);
    }
    void TearDown() override {
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(m_savedExtension);
        setStandardFont(nullptr);
        pointer.reset();
        renderer.reset();
        resetRotatedSpriteOrigin();
        GuiTest::TearDown();
    }

    // The stylus device of the game: the focus moves but is not drawn.
    void usePointer() { pointer = std::make_unique<PointerSink>(); }

    void render(const CountedRef<Drawable>& root) { renderFrame(root); }
    // The screen pixel at logical (x, y) of the landscape screen; off the screen, a value no pixel has.
    DWORD pixel(int x, int y) const {
        if (x < 0 || x >= 320 || y < 0 || y >= 240)
            return 0xFFFFFFFF;
        const ISurfaceSoft& screen = *renderer->screen();
        SurfaceDescriptor d = screen.describe();
        WORD value = 0;
        std::memcpy(&value, d.pixel(y, 319 - x), sizeof value);
        return value;
    }
    bool pixelIs(int x, int y, DWORD argb) const { return pixel(x, y) == rgb565(argb); }

    static StylusEvent stylus(int type, int x, int y) {
        StylusEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        return e;
    }

    std::unique_ptr<OffscreenRenderer> renderer;
    std::unique_ptr<PointerSink> pointer;
    CountedRef<Font> font;

private:
    NarrowString m_savedExtension;
};
