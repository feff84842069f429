// The image cache: loading through the resource chains, the load-mode marker, sharing and purging.
#include "engine/graphics/ImageCache.h"

#include <gtest/gtest.h>

#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"
#include "tests/graphics/SurfaceTestSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

// All test images have the same colour, so tests recognise a file by its size alone.
std::string s16File(int w, int h) {
    return solidS16File(w, h, 0xF800);
}

// A rotated image that records the load mode it was given.
class ModeRecordingSprite : public RotatedSprite {
public:
    // The mode is noted before the real load, so an attempt is recorded even if reading then
    // fails.
    void load(const CountedRef<Stream>& stream, int mode) override {
        loadModes.push_back(mode);
        RotatedSprite::load(stream, mode);
    }
    // Shared by all images, because the tests do not create them and some are gone before the
    // check. It carries over between tests, so SetUp empties it.
    static inline std::vector<int> loadModes;
};

class RecordingRenderer : public OffscreenRenderer {
public:
    RecordingRenderer() : OffscreenRenderer({240, 320}, 16) {}
    // Loading gets its images from the renderer, so this override puts the recording class behind
    // both loadImage and getImage.
    CountedRef<RleSprite> createImage() override { return CountedRef<RleSprite>(new ModeRecordingSprite); }
};

class ImageCacheTest : public testing::Test {
protected:
    // The extension is a global setting: the old value is saved before the change and put back in
    // TearDown. The cache and the recorded modes are cleared so that counts start at zero.
    void SetUp() override {
        m_savedExtension = defaultImageExtension();
        setDefaultImageExtension(".s16");
        clearImageCache();
        ModeRecordingSprite::loadModes.clear();
        m_root.put("Orvane.CFG", "dir=Data\r\n");
        m_root.put("Data/Img/Knight.s16", s16File(3, 2));
        m_root.put("Data/Forms/Main/#Back.s16", s16File(4, 4));
        m_root.put("Data/Img/$Glow.s16", s16File(2, 2));
        // The doubled extension is deliberate: the name "Img\Twice.s16" must still get ".s16"
        // appended and find this file.
        m_root.put("Data/Img/Twice.s16.s16", s16File(5, 1));
        resetResourceRegistry();
        loadCfg(u"\\Orvane.CFG");
    }
    // The cache is emptied while m_renderer still exists, since the members are destroyed only
    // after TearDown.
    void TearDown() override {
        clearImageCache();
        resetResourceRegistry();
        setDefaultImageExtension(m_savedExtension);
    }

    testing_support::TempDeviceRoot m_root;
    RecordingRenderer m_renderer;
    NarrowString m_savedExtension;
};

TEST(ImageLoadMode, MarkerIsTheFirstCharacterOfTheLastPart) {
    // '#' gives 0, '$' gives 2 and anything else 1. A marker on a folder or after a leading space
    // does not count, and an empty last part gives 1.
    const struct {
        const char* name;
        int mode;
    } cases[] = {
        {"Forms\\Main\\#Back", 0}, {"#Back", 0}, {"Img\\$Glow", 2}, {"$", 2},      {"Img\\Knight", 1},
        {"#Forms\\Back", 1},       {"", 1},      {"Img\\", 1},      {"Img\\#", 0}, {"Img\\ #Back", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageLoadMode(c.name), c.mode) << c.name;
}

TEST_F(ImageCacheTest, LoadImageAppendsTheExtensionKeepsTheMarkerAndPassesTheMode) {
    CountedRef<RleSprite> back = loadImage("Forms\\Main\\#Back");
    CountedRef<RleSprite> glow = loadImage("Img\\$Glow");
    CountedRef<RleSprite> knight = loadImage("Img\\Knight");
    EXPECT_EQ(ModeRecordingSprite::loadModes, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(back->getSize(), (Size{4, 4}));
    EXPECT_EQ(knight->getSize(), (Size{2, 3})) << "a rotated image reports the logical size";
    // The extension is appended whatever the name already ends in.
    EXPECT_EQ(loadImage("Img\\Twice.s16")->getSize(), (Size{1, 5}));
    EXPECT_EQ(imageCacheSize(), 0u) << "loadImage never caches";
    EXPECT_NE(loadImage("Img\\Knight").get(), knight.get()) << "loadImage always makes a new image";
}

TEST_F(ImageCacheTest, MissingImageIsFatal) {
    EXPECT_FATAL(loadImage("Img\\Dragon"), "Resource not found: Img\\Dragon.s16");
    // getImage appends the extension too, and a failed load must leave no entry behind in the
    // cache.
    EXPECT_FATAL(getImage("Img\\Knight.s16"), "Resource not found: Img\\Knight.s16.s16");
    EXPECT_EQ(imageCacheSize(), 0u);
}

TEST_F(ImageCacheTest, SameNameGivesTheSameImageReadOnce) {
    CountedRef<RleSprite> first = getImage("Img\\Knight");
    // The file changes on the device: the cached image is what the name gives while it is cached.
    m_root.put("Data/Img/Knight.s16", s16File(7, 7));
    CountedRef<RleSprite> second = getImage("Img\\Knight");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(second->getSize(), (Size{2, 3}));
    EXPECT_EQ(ModeRecordingSprite::loadModes.size(), 1u);
    EXPECT_EQ(first->refCount(), 3) << "the cache and the two holders";
    // Names are compared exactly: another letter case is another entry (the device finds the same file).
    CountedRef<RleSprite> other = getImage("img\\knight");
    EXPECT_NE(other.get(), first.get());
    EXPECT_EQ(imageCacheSize(), 2u);
}

TEST_F(ImageCacheTest, PurgeDropsOnlyImagesThatNothingElseHolds) {
    CountedRef<RleSprite> shown = getImage("Img\\Knight");
    // The temporary reference ends with this statement, so the cache is the only holder and the
    // count is 1. The bare pointer is valid only until the purge below.
    RleSprite* dropped = getImage("Forms\\Main\\#Back").get();
    ASSERT_EQ(dropped->refCount(), 1);
    getImage("Img\\$Glow");
    EXPECT_EQ(imageCacheSize(), 3u);
    purgeImageCache();
    EXPECT_EQ(imageCacheSize(), 1u);
    EXPECT_EQ(getImage("Img\\Knight").get(), shown.get()) << "a held image stays cached";
    // A purged image is read again on its next request.
    m_root.put("Data/Forms/Main/#Back.s16", s16File(6, 2));
    EXPECT_EQ(getImage("Forms\\Main\\#Back")->getSize(), (Size{2, 6}));
    // Three first requests and the repeated one for the purged image make 4. Asking again for the
    // held Knight added none.
    EXPECT_EQ(ModeRecordingSprite::loadModes.size(), 4u);
    // With the last outside reference gone, the next purge can drop this image as well.
    shown.reset();
    purgeImageCache();
    EXPECT_EQ(imageCacheSize(), 0u);
}

} // namespace
