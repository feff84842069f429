// A screen's deactivation frees the cached pictures that only its form used.
#include <gtest/gtest.h>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/gui/Form.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/gui/GuiAppSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// The tests count cached pictures and compare pointers, so the single colour of the files plays no
// part in the results.
std::string s16Picture(int w, int h) {
    return solidS16File(w, h, 0x07E0);
}

class ScreenImagesTest : public GuiAppTest {
protected:
    // The old extension is saved before it is replaced, so that TearDown can restore it. The files
    // exist before the configuration is loaded, and its "dir=Data" line makes "Img\Back" lead to
    // Data/Img/Back.s16.
    void SetUp() override {
        GuiAppTest::SetUp();
        m_extension = defaultImageExtension();
        setDefaultImageExtension(".s16");
        clearImageCache();
        m_root.put("Orvane.CFG", "dir=Data\r\n");
        for (const char* name : {"Back", "Kept", "Shared"})
            m_root.put(std::string("Data/Img/") + name + ".s16", s16Picture(2, 2));
        resetResourceRegistry();
        loadCfg(u"\\Orvane.CFG");
    }
    void TearDown() override {
        GuiAppTest::TearDown();
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(m_extension);
    }

    testing_support::TempDeviceRoot m_root;
    OffscreenRenderer m_renderer{{240, 320}, 16};
    NarrowString m_extension;
};

// Three pictures with three kinds of holder: the test holds "Kept", the form holds "Back", and
// "Shared" is in the cache alone. Leaving the screen takes the count from 3 to 1.
TEST_F(ScreenImagesTest, DeactivationPurgesOnlyPicturesNothingElseHolds) {
    CountedRef<RleSprite> kept = getImage("Img\\Kept");
    FunctionScreen screen([] {
        CountedRef<Form> form(new Form);
        form->setBackground(getImage("Img\\Back"));
        return CountedRef<Widget>(form);
    });
    switchScreen(&screen);
    CountedRef<RleSprite> shared = getImage("Img\\Shared");
    shared.reset(); // in the cache only
    EXPECT_EQ(imageCacheSize(), 3u);
    switchScreen(nullptr);
    EXPECT_EQ(imageCacheSize(), 1u) << "the form's background and the unheld picture are gone";
    // The same pointer comes back, so the held picture stayed in the cache and was not loaded a
    // second time.
    EXPECT_EQ(getImage("Img\\Kept").get(), kept.get());
}

} // namespace

namespace {

// Switches to the next screen when any key goes down.
class SwitchingForm : public Form {
public:
    // Only a reference is kept, so the target screen must outlive the form; the test declares it
    // before the screen that builds the form.
    explicit SwitchingForm(Screen& next) : m_next(next) {}
    bool onKey(KeyCode, bool down) override {
        if (down)
            switchScreen(&m_next);
        return true;
    }

private:
    Screen& m_next;
};

// During the key handler the old form is still in use and holds its background, so a purge at that
// moment would leave the picture cached. The count of 0 after app.onKey() returns shows that the
// purge came later.
TEST_F(ScreenImagesTest, ASwitchInsideAHandlerPurgesOnceTheHandlerHasReturned) {
    FunctionScreen next([] { return CountedRef<Widget>(new Form); });
    FunctionScreen first([&] {
        CountedRef<Form> form(new SwitchingForm(next));
        form->setBackground(getImage("Img\\Back"));
        return CountedRef<Widget>(form);
    });
    switchScreen(&first);
    ASSERT_EQ(imageCacheSize(), 1u);
    EXPECT_TRUE(app.onKey(kKeyEnter, true));
    EXPECT_TRUE(isActiveScreen(&next));
    EXPECT_EQ(imageCacheSize(), 0u) << "the old form's background went with it";
    switchScreen(nullptr);
}

} // namespace
