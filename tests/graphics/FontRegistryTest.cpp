// The font registry: loading by file type through the resource chains, the default font, and the
// reload after a change of language.
#include "engine/graphics/FontRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FnmFont.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "tests/graphics/FnmFontFixture.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

// Makes a loadable font whose only distinguishing mark is its height, so a test can tell from
// height() which of several files was read.
std::string fontFile(int height) {
    font_fixture::FnmBuilder font = font_fixture::smallFont();
    font.height = height;
    // A bitmap row takes whole bytes, so its size depends on the height and must be adjusted
    // before build. A glyph 9 pixels wide at height 12 needs (9 + 7) / 8 * 12 = 24 bytes. The rows
    // added here are zero, so the ink stays at the top of the glyph.
    for (auto& glyph : font.glyphs)
        glyph.bits.resize(size_t((glyph.width + 7) / 8 * height), 0);
    std::vector<uint8_t> bytes = font.build();
    return std::string(bytes.begin(), bytes.end());
}

class FontRegistryTest : public testing::Test {
protected:
    // The files are written first, because loadCfg and later loads read them. The registry is
    // reset before loadCfg so that no search folders of an earlier test remain.
    void SetUp() override {
        m_root.put("Orvane.CFG", "dir=Data\r\n[English]\r\ndir=English\r\n[Deutsch]\r\ndir=Deutsch\r\n");
        m_root.put("Data/Fonts/arial.fnm", fontFile(12));
        m_root.put("Data/Fonts/small.fnm", fontFile(8));
        // Only this language has its own arial, one pixel higher than the common one, and no
        // small.fnm, so a test sees both the override and the fallback to Data.
        m_root.put("Deutsch/Fonts/arial.fnm", fontFile(13));
        m_root.put("Data/Fonts/broken.fnm", "too short");
        resetResourceRegistry();
        loadCfg(u"\\Orvane.CFG");
        selectLanguage("English");
        clearFontRegistry();
    }
    // Both registries outlive a test, so they are emptied here, while m_root still exists.
    void TearDown() override {
        clearFontRegistry();
        resetResourceRegistry();
    }

    static void registerGameFonts() {
        registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
        registerFont("Small", "Fonts\\small.fnm", FontRole::Other);
    }

    testing_support::TempDeviceRoot m_root;
};

TEST_F(FontRegistryTest, LoadsEveryEntryAndFindsFontsByName) {
    registerGameFonts();
    EXPECT_FALSE(defaultFont()) << "registering loads nothing";
    loadFonts();
    ASSERT_TRUE(defaultFont());
    EXPECT_EQ(defaultFont()->height(), 12);
    EXPECT_EQ(fontByName("Default"), defaultFont());
    ASSERT_TRUE(fontByName("Small"));
    EXPECT_EQ(fontByName("Small")->height(), 8);
    EXPECT_EQ(fontByName("Large"), defaultFont()) << "an unknown name gives the default font";
    EXPECT_EQ(fontByName("small"), defaultFont()) << "names are compared exactly";
}

TEST_F(FontRegistryTest, ALanguageBringsItsOwnFontsAndReloadingReplacesThem) {
    registerGameFonts();
    loadFonts();
    // This extra reference keeps the first font alive through the reload. The count of 1 at the
    // end shows that the registry gave up its own reference.
    CountedRef<Font> english = defaultFont();
    selectLanguage("Deutsch");
    loadFonts();
    EXPECT_EQ(defaultFont()->height(), 13) << "the language's own folder comes first";
    EXPECT_EQ(fontByName("Small")->height(), 8) << "fonts the language lacks come from the common folder";
    EXPECT_NE(defaultFont(), english);
    EXPECT_EQ(english->height(), 12) << "a holder of the old font keeps it";
    EXPECT_EQ(english->refCount(), 1);
}

TEST_F(FontRegistryTest, RegisteringAgainDropsTheLoadedFont) {
    registerGameFonts();
    loadFonts();
    registerFont("Small", "Fonts\\arial.fnm", FontRole::Other);
    // The fallback to the default font is for unknown names only. A registered name that is not
    // loaded gives null, even though the default font is present.
    EXPECT_FALSE(fontByName("Small")) << "the new entry is not loaded yet";
    loadFonts();
    EXPECT_EQ(fontByName("Small")->height(), 12);
}

TEST_F(FontRegistryTest, FileTypesAndMissingFiles) {
    // The extension is compared in any letter case; the device finds the file in any case too.
    registerFont("Default", "Fonts\\ARIAL.Fnm", FontRole::Default);
    EXPECT_NO_FATAL(loadFonts());
    EXPECT_EQ(defaultFont()->height(), 12);

    // The type is taken from the end of the last path part, so the dot in the folder "Fonts.fnm"
    // does not count. The last case has a known type and fails only when the file is looked up.
    const struct {
        const char* file;
        const char* message;
    } failures[] = {
        {"Fonts\\arial.ttf", "Unknown font type: Fonts\\arial.ttf"},
        {"Fonts\\arial", "Unknown font type: Fonts\\arial"},
        {"Fonts.fnm\\arial", "Unknown font type: Fonts.fnm\\arial"},
        {"Fonts\\missing.fnm", "Resource not found: Fonts\\missing.fnm"},
    };
    // Each round starts from an empty registry, so the message can come only from the entry under
    // test.
    for (const auto& f : failures) {
        clearFontRegistry();
        registerFont("Bad", f.file, FontRole::Other);
        EXPECT_FATAL(loadFonts(), f.message);
    }
    clearFontRegistry();
    registerFont("Bad", "Fonts\\broken.fnm", FontRole::Other);
    // The message contains a file name whose full form the test does not fix, so only its
    // beginning and its end are compared. rfind with position 0 matches at the start of the text
    // only.
    auto text = testing_support::catchFatal([] { loadFonts(); });
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind("Invalid FNM font in ", 0), 0u) << *text;
    EXPECT_NE(text->find("broken.fnm: header cut short"), std::string::npos) << *text;
}

// A frame root that draws one justified text.
class JustifiedText : public Drawable {
public:
    // The key is kept as a bare pointer, so the string must outlive the frame; the literals passed
    // by the test do.
    JustifiedText(const char* key, Rect rect, bool byKey) : m_key(key), m_rect(rect), m_byKey(byKey) {}
    void draw() override {
        currentPainter()->setColor(0xFFFFFFFF);
        if (m_byKey)
            drawTextKeyJustified(m_key, m_rect, "RB");
        else
            drawTextJustified(toWide(m_key), m_rect, "RB");
    }

private:
    const char* m_key;
    Rect m_rect;
    bool m_byKey;
};

TEST_F(FontRegistryTest, JustifiedTextWithoutAFontUsesTheDefaultFont) {
    registerGameFonts();
    loadFonts();
    OffscreenRenderer renderer({240, 320}, 16);
    SurfaceDescriptor d = renderer.screen()->describe();
    // The screen is portrait and the drawing landscape: logical x runs up the device rows and
    // logical y along a row. Logical (56, 27) is row 319 - 56 = 263, column 27.
    auto logical = [&](int x, int y) {
        return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(d.bits) + (319 - x) * d.pitch)[y];
    };
    // "A" of the default font (3 x 12) at the bottom right of {10, 10, 50, 30}: (56, 27).
    renderFrame(CountedRef<Drawable>(new JustifiedText("A", {10, 10, 50, 30}, false)));
    // x is 10 + 50 - 3 - 1 = 56 and y is 10 + 30 - 12 - 1 = 27. The glyph's first row has ink on
    // the left and its second row on the right, hence two lit pixels and a blank one.
    EXPECT_EQ(logical(56, 27), 0xFFFF);
    EXPECT_EQ(logical(57, 28), 0xFFFF);
    EXPECT_EQ(logical(57, 27), 0);
    // By key: with no text for it in the language table, the key itself is drawn.
    renderFrame(CountedRef<Drawable>(new JustifiedText("A", {100, 10, 50, 30}, true)));
    // The box moved 90 pixels to the right, so x is 100 + 50 - 3 - 1 = 146 while y stays 27.
    EXPECT_EQ(logical(146, 27), 0xFFFF);
    EXPECT_EQ(logical(147, 28), 0xFFFF);
}

} // namespace
