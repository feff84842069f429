// Animations: the table read from anim.ini, code definitions across rebuilds, frame loading and playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SurfaceTestSupport.h"
#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

// A plain 1 x 1 picture of one 24-bit colour, as the bytes of an S16 file.
std::string s16Of(DWORD rgb) {
    // The bytes come from the real encoder, so the frames written by these tests go through the
    // same format that the clips load.
    CountedRef<ISurfaceSoft> source = makeSoftSurface(1, 1, 24);
    setPixelAt(*source, 0, 0, rgb);
    RleSprite sprite;
    sprite.build(*source, kSpritePlain);
    std::vector<BYTE> bytes = sprite.fileBytes();
    return std::string(bytes.begin(), bytes.end());
}

// The 5-6-5 colour word of a frame made by s16Of.
int colourOf(const CountedRef<RleSprite>& image) {
    // Word 7 holds the op of a 1 x 1 plain sprite and word 8 its only pixel. A null image or a
    // shorter stream gives -1, which no 16-bit colour can equal, so the comparison fails instead
    // of reading past the end.
    return image && image->words().size() > 8 ? image->words()[8] : -1;
}

WORD rgb565(DWORD rgb) {
    // Each channel loses its low bits: 0x102030 becomes red 2, green 8 and blue 6, packed as
    // 0x1106.
    return static_cast<WORD>((((rgb >> 16) & 0xFF) >> 3) << 11 | (((rgb >> 8) & 0xFF) >> 2) << 5 |
                             (rgb & 0xFF) >> 3);
}

// The text takes the place of anim.ini, so each call replaces the whole set of file definitions;
// an empty string leaves none of them.
void rebuild(const std::string& text) {
    ReadBuffer buffer = bufferFromText(text);
    loadAnimationsFromText(buffer);
}

// A device root whose program folder holds the frames; the images are read through the resource lookup.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry, the animation table and the redraw flag are global. They are reset before
        // the test as well as after it, so that state left by tests outside this fixture cannot
        // decide a result here.
        resetResourceRegistry();
        resourceRegistry().commonChain->add(makeRef<DirectorySource>(u"\\"));
        resetAnimations();
        setDefaultImageExtension(".s16");
        // The redraw tests read this flag, so it has to start cleared.
        setRedrawFlag(false);
    }
    void TearDown() override {
        resetResourceRegistry();
        resetAnimations();
        setRedrawFlag(false);
    }

    // Frames "<base><first>" .. with their own colours; returns the colours in frame order.
    std::vector<WORD> putFrames(const std::string& base, const std::vector<std::string>& numbers) {
        std::vector<WORD> colours;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // The multiples of 0x102030 stay distinct after the cut to 5-6-5: the first three
            // frames become 0x1106, 0x220C and 0x3312. A clip that loads a wrong frame therefore
            // shows up as a wrong colour.
            DWORD rgb = 0x102030 * static_cast<DWORD>(i + 1);
            std::string host = base + numbers[i] + ".s16";
            // Names keep the backslashes of the device paths, while the host folder needs forward
            // slashes.
            std::replace(host.begin(), host.end(), '\\', '/');
            root.put(host, s16Of(rgb));
            colours.push_back(rgb565(rgb));
        }
        return colours;
    }

    // Advances the clip once per tick and records the current frame after each tick.
    static std::vector<int> play(AnimationClip& clip, int ticks) {
        // The frame shown before the first tick is not in the result: a fresh two-frame clip with
        // a delay of one gives 1, 0 and not 0, 1.
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            clip.advance();
            frames.push_back(clip.currentFrame());
        }
        return frames;
    }

    testing_support::TempDeviceRoot root;
    // The device is 240 wide and 320 high, which makes the logical screen 320 wide and 240 high.
    TestScreen screen{240, 320, 16};
};

TEST(AnimationFrameNames, TheTrailingNumberCounts) {
    struct Case {
        const char* name;
        const char* next;
    } cases[] = {
        {"Img\\Walk1", "Img\\Walk2"},
        {"Img\\Walk08", "Img\\Walk09"},
        {"Img\\Walk09", "Img\\Walk10"},
        {"Img\\Walk199", "Img\\Walk200"},
        {"Img\\Gnome.Layer 1", "Img\\Gnome.Layer 2"},
        {"Img\\Villains\\3.0", "Img\\Villains\\3.1"},
        {"", ""},
    };
    // Leading zeros are kept while the number carries, so 08 leads to 09 and 09 to 10. Only the
    // digits at the very end count, so 3.0 becomes 3.1 with the 3 before the dot untouched, and an
    // empty name stays empty.
    for (const Case& c : cases)
        EXPECT_EQ(nextFrameName(c.name), c.next) << c.name;
}

TEST_F(AnimationTest, SectionsWithAStringName1stDefineAnimations) {
    // The four backslashes in the source put two into the text, and the parser turns those into
    // one, which is why the expected names below hold a single backslash.
    rebuild("Walk { Name1st = \"Img\\\\Walk1\" Count = 3 Delay = 2 }\n"
            "Idle { Name1st = \"Img\\\\Idle\" }\n"
            "NoFirst { Count = 3 }\n"
            "Numeric { Name1st = 7 Count = 2 }\n"
            "Flat = \"Img\\\\Flat\";\n"
            "Typed { Name1st = \"Img\\\\Typed\" Count = \"3\" Delay = 2.5 }\n");
    const AnimationDef* walk = findAnimation("Walk");
    // The lookup gives null for an unknown name, so the test has to stop here before the pointer
    // is used.
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->firstFrame, "Img\\Walk1");
    EXPECT_EQ(walk->count, 3);
    EXPECT_EQ(walk->delay, 2);
    const AnimationDef* idle = findAnimation("Idle");
    ASSERT_NE(idle, nullptr);
    // Count and Delay are optional, and both default to 1.
    EXPECT_EQ(idle->count, 1);
    EXPECT_EQ(idle->delay, 1);
    const AnimationDef* typed = findAnimation("Typed");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->count, 1) << "a count that is not an int keeps the default";
    EXPECT_EQ(typed->delay, 1);
    // A section needs Name1st and it must be a string; a plain value such as Flat is no section at
    // all. The lower-case "walk" shows that names are case-sensitive.
    for (const char* skipped : {"NoFirst", "Numeric", "Flat", "walk"})
        EXPECT_FALSE(animationExists(skipped)) << skipped;
    EXPECT_FALSE(createAnimation("NoFirst"));
}

TEST_F(AnimationTest, ARebuildReplacesTheFileDefinitionsAndKeepsTheCodes) {
    rebuild("Old { Name1st = \"Img\\\\Old\" }\nShared { Name1st = \"Img\\\\FileShared\" }\n");
    // Definitions made in code are remembered apart from those of the file. One name stands in
    // both places in this test and the other only in code, to show which wins and which survives.
    defineAnimation("Army:Gnomes", {"Img\\Army\\Gnomes.Layer 1", 4, 1});
    defineAnimation("Villain3", {"Img\\Villains\\3.0", 4, 1});
    rebuild("New { Name1st = \"Img\\\\New\" }\nVillain3 { Name1st = \"Img\\\\FileVillain\" Count = 2 }\n");
    EXPECT_FALSE(animationExists("Old"));
    EXPECT_FALSE(animationExists("Shared"));
    EXPECT_TRUE(animationExists("New"));
    const AnimationDef* unit = findAnimation("Army:Gnomes");
    ASSERT_NE(unit, nullptr) << "a code definition survives the rebuild";
    EXPECT_EQ(unit->firstFrame, "Img\\Army\\Gnomes.Layer 1");
    EXPECT_EQ(unit->count, 4);
    const AnimationDef* villain = findAnimation("Villain3");
    ASSERT_NE(villain, nullptr);
    EXPECT_EQ(villain->firstFrame, "Img\\FileVillain") << "anim.ini takes precedence over game code";
    EXPECT_EQ(villain->count, 2);
    // With the file entry gone the code definition for Villain3 comes back, so the file had only
    // hidden it and not overwritten it.
    rebuild("");
    EXPECT_EQ(findAnimation("Villain3")->firstFrame, "Img\\Villains\\3.0");
}

TEST_F(AnimationTest, ADefinitionUnderAnExistingNameReplacesIt) {
    rebuild("Walk { Name1st = \"Img\\\\Walk1\" Count = 3 }\n");
    // Here the code definition comes after the file was read and takes effect at once. In the
    // rebuild test the order is the other way round and the file wins.
    defineAnimation("Walk", {"Img\\Run1", 2, 5});
    EXPECT_EQ(findAnimation("Walk")->firstFrame, "Img\\Run1");
    EXPECT_EQ(findAnimation("Walk")->delay, 5);
}

TEST_F(AnimationTest, LoadAnimationsReadsAnimIniThroughTheResources) {
    root.put("anim.ini", "Walk { Name1st = \"Img\\\\Walk1\" Count = 3 Delay = 2 }\n");
    loadAnimations();
    EXPECT_TRUE(animationExists("Walk"));
    EXPECT_FALSE(animationExists("anim")) << "anim.ini has a tree of its own";
}

TEST_F(AnimationTest, AMissingAnimIniIsFatal) {
    // The temporary root starts without an anim.ini, and the lookup must end in a fatal error that
    // names the file rather than in an empty table.
    EXPECT_FATAL(loadAnimations(), "Resource not found: anim.ini");
}

TEST_F(AnimationTest, AClipLoadsConsecutiveFramesAndShowsEachForItsDelay) {
    std::vector<WORD> colours = putFrames("Img\\Walk", {"1", "2", "3"});
    rebuild("Walk { Name1st = \"Img\\\\Walk1\" Count = 3 Delay = 2 }\n");
    CountedRef<AnimationClip> clip = createAnimation("Walk");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frameCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colourOf(clip->frameImage(i)), colours[i]) << i;
    // An index past either end gives a null image and no fatal error.
    EXPECT_FALSE(clip->frameImage(3));
    EXPECT_FALSE(clip->frameImage(-1));
    // Three frames of two ticks each make 6.
    EXPECT_EQ(clip->totalDuration(), 6);
    EXPECT_EQ(clip->currentFrame(), 0);
    // A new clip shows frame 0 until its first tick, then every frame for 2 ticks, round and round.
    EXPECT_EQ(play(*clip, 8), (std::vector<int>{1, 1, 2, 2, 0, 0, 1, 1}));
}

TEST_F(AnimationTest, FrameNumbersKeepTheirDigits) {
    // The run 08, 09, 10 covers both the kept zero and the carry into the tens, so a loader that
    // dropped the padding would look for a file that does not exist.
    std::vector<WORD> colours = putFrames("Img\\Fly", {"08", "09", "10"});
    CountedRef<AnimationClip> clip(new AnimationClip);
    clip->loadFrames(3, "Img\\Fly08");
    ASSERT_EQ(clip->frameCount(), 3);
    EXPECT_EQ(colourOf(clip->frameImage(2)), colours[2]);
    EXPECT_EQ(clip->totalDuration(), 3) << "loaded frames last one tick";
    // With one tick a frame, three ticks lead back to frame 0 and the fourth starts the next
    // round.
    EXPECT_EQ(play(*clip, 4), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(AnimationTest, AMissingFrameIsFatal) {
    // Only two of the three requested frames exist. The message has to carry the name worked out
    // for the third one, with the default extension added.
    putFrames("Img\\Walk", {"1", "2"});
    CountedRef<AnimationClip> clip(new AnimationClip);
    EXPECT_FATAL(clip->loadFrames(3, "Img\\Walk1"), "Resource not found: Img\\Walk3.s16");
}

TEST_F(AnimationTest, DisabledAnimationsLoadOneFrameThatNeverChanges) {
    putFrames("Img\\Walk", {"1"}); // the later frames are not even read
    rebuild("Walk { Name1st = \"Img\\\\Walk1\" Count = 3 Delay = 2 }\n");
    // The switch must be off before the clip is created, because it decides how many frames are
    // loaded. With it on, the absent second frame would be a fatal error.
    setAnimationsEnabled(false);
    EXPECT_FALSE(animationsEnabled());
    CountedRef<AnimationClip> clip = createAnimation("Walk");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 1);
    EXPECT_EQ(play(*clip, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(redrawFlag());
}

TEST_F(AnimationTest, RedrawsAreRequestedOnlyForVisibleChanges) {
    putFrames("Img\\Walk", {"1", "2"});
    CountedRef<AnimationClip> single(new AnimationClip);
    single->loadFrames(1, "Img\\Walk1");
    // Five ticks pass many frame ends, but the index goes from 0 back to 0 and nothing visible
    // changes.
    play(*single, 5);
    EXPECT_FALSE(redrawFlag()) << "a one-frame clip never asks for a redraw by advancing";

    CountedRef<AnimationClip> clip(new AnimationClip);
    clip->loadFrames(2, "Img\\Walk1");
    // The steps share one clip and run in this order, each starting from the state the last one
    // left. Advancing moves to frame 1, which makes setFrame(1) a repeat and setFrame(0) a change;
    // inserting or moving a step can alter the expected values after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redraw;
    } steps[] = {
        {"advance", [&] { clip->advance(); }, true},
        {"same frame", [&] { clip->setFrame(1); }, false},
        {"other frame", [&] { clip->setFrame(0); }, true},
        {"frame out of range", [&] { clip->setFrame(5); }, false},
        {"same position",
         [&] {
             clip->setPosition({0, 0});
         },
         false},
        {"new position",
         [&] {
             clip->setPosition({3, 4});
         },
         true},
        {"same mode", [&] { clip->setDrawMode(0); }, false},
        {"new mode", [&] { clip->setDrawMode(2); }, true},
    };
    for (const Step& step : steps) {
        // The flag stays set once raised, so it is cleared before each step to tie a request to
        // the step that made it.
        setRedrawFlag(false);
        step.change();
        EXPECT_EQ(redrawFlag(), step.redraw) << step.what;
    }
    // Frame 5 was ignored and not clamped or wrapped, so the clip still stands on frame 0 from the
    // step before it.
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(clip->position(), (Point{3, 4}));
    EXPECT_EQ(clip->drawMode(), 2);
}

TEST_F(AnimationTest, PausedOrEmptyClipsDoNotAdvance) {
    putFrames("Img\\Walk", {"1", "2"});
    CountedRef<AnimationClip> clip(new AnimationClip);
    clip->loadFrames(2, "Img\\Walk1");
    clip->setPaused(true);
    // Ticks during a pause are dropped, not saved up: after resuming, the first tick moves to
    // frame 1 and no further.
    EXPECT_EQ(play(*clip, 2), (std::vector<int>{0, 0}));
    clip->setPaused(false);
    EXPECT_EQ(play(*clip, 2), (std::vector<int>{1, 0}));
    clip->clearFrames();
    EXPECT_EQ(clip->frameCount(), 0);
    EXPECT_EQ(clip->totalDuration(), 0);
    // Without frames the index stays at 0, so advancing must not divide by, or index into, an
    // empty list.
    EXPECT_EQ(play(*clip, 2), (std::vector<int>{0, 0}));
    clip->draw(); // nothing to draw
}

TEST_F(AnimationTest, AClipDrawsItsCurrentFrameAtItsPositionAndKeepsItsFrames) {
    std::vector<WORD> colours = putFrames("Img\\Walk", {"1", "2"});
    rebuild("Walk { Name1st = \"Img\\\\Walk1\" Count = 2 }\n");
    CountedRef<AnimationClip> clip = createAnimation("Walk");
    ASSERT_TRUE(clip);
    // This removes the definition while the clip lives on. The clip holds its own references to
    // the images, so the drawing below still works.
    rebuild("");
    EXPECT_FALSE(createAnimation("Walk"));
    EXPECT_EQ(clip->frameCount(), 2) << "a rebuild leaves the clips already made alone";
    clip->setPosition({10, 20});
    // One tick moves the clip to its second frame, so the pixel check can tell the current frame
    // from the first.
    clip->advance();
    screen.renderer->beginFrame();
    clip->draw();
    screen.renderer->endFrame();
    // A 1 x 1 image drawn at logical (10, 20) starts at device column 20, row 319 - 10 - 1.
    EXPECT_EQ(pixelAt(screen.screen(), 20, 308), colours[1]);
    // Row 309 is where the pixel would land if the turn left out the extra one, as 319 - 10. It
    // must stay black.
    EXPECT_EQ(pixelAt(screen.screen(), 20, 309), 0u);
}

} // namespace
