// The villains of the default data set, read from build/device as the game reads them: each one's
// portrait animation of four 48 x 48 frames, every frame changed from the one before, and a sheet of
// them all with their names and aliases for the notes.
#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Painter.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "tests/data/DeviceFixture.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Two columns of villains: the name and alias, then the four idle frames.
constexpr int kSheetWidth = 720;
constexpr int kSheetHeight = 496;
// Seventeen villains at nine a column fill the first column and eight rows of the second. The
// ninth row starts at 26 + 8 * 52 = 442 and its frames end at 490, inside the sheet's 496.
constexpr int kRowsPerColumn = 9;
constexpr int kColumnWidth = 360;
constexpr int kRowHeight = 52;
constexpr int kTop = 26;

class VillainPortraitsTest : public DeviceFixture {
protected:
    // The device surface gets the sheet's sides swapped, 496 wide and 720 high, because drawing
    // uses the coordinates of the turned landscape screen, where x runs up to 720.
    VillainPortraitsTest() : DeviceFixture(Size{kSheetHeight, kSheetWidth}) {}

    void SetUp() override {
        DeviceFixture::SetUp();
        ReadBuffer text = readWholeStream(openResource("English.lng.txt"));
        readLanguageText(text, "English.lng.txt");
        ASSERT_NO_FATAL_FAILURE(EXPECT_NO_FATAL({
            ReadBuffer ov = readWholeStream(openResource("ov.ini"));
            parseConfig(&createRootDispatcher(), ov);
            loadAnimations();
            loadArmyDefs();
            VillainRegistry::instance().loadDefinitions();
        }));
    }
    void TearDown() override {
        // These tables live outside the fixture, so what SetUp filled is emptied here, the
        // villains first and the base fixture last. Left in place, the definitions would still be
        // there for the next test in the process.
        VillainRegistry::instance().clear();
        clearArmyDefs();
        releaseRootDispatcher();
        resetAnimations();
        resetLanguageTable();
        DeviceFixture::TearDown();
    }
};

TEST_F(VillainPortraitsTest, EveryVillainHasFourPortraitFramesAndTheSheetShowsThem) {
    CountedRef<Painter> painter = renderer->createPainter(renderer->getScreenSurface());
    renderer->beginFrame();
    painter->setColor(0xFF20407A);
    painter->fillRect({0, 0, kSheetWidth, kSheetHeight});
    VillainRegistry& villains = VillainRegistry::instance();
    // The layout below has room for 18 entries, so a larger data set needs a bigger sheet as well
    // as a new count here.
    ASSERT_EQ(villains.count(), 17);
    for (int i = 0; i < villains.count(); ++i) {
        const Villain& villain = *villains.at(i);
        SCOPED_TRACE(villain.name());
        CountedRef<AnimationClip> clip = villain.portrait();
        ASSERT_TRUE(clip);
        ASSERT_EQ(clip->frameCount(), 4);
        for (int f = 0; f < 4; ++f) {
            const Size size = clip->frameImage(f)->getSize();
            EXPECT_EQ(size.w, 48);
            EXPECT_EQ(size.h, 48);
            // The modulo compares frame 3 with frame 0, so the step where the loop starts over
            // must be a visible change too.
            EXPECT_NE(clip->frameImage(f)->words(), clip->frameImage((f + 1) % 4)->words()) << "frame " << f;
        }
        // Index 10, for example, falls in the second column and second row: x = 8 + 360 = 368, y =
        // 26 + 52 = 78.
        const int x = 8 + (i / kRowsPerColumn) * kColumnWidth;
        const int y = kTop + (i % kRowsPerColumn) * kRowHeight;
        painter->setColor(0xFFFFFFFF);
        fontByName("Small")->draw(*painter, {x, y + 8}, villain.displayName());
        painter->setColor(0xFFF2C230);
        fontByName("Small")->draw(*painter, {x, y + 24}, translate(villain.name() + ".Alias"));
        // The last frame ends at x + 150 + 3 * 50 + 48 = x + 348, which is 716 in the second
        // column.
        for (int f = 0; f < 4; ++f)
            clip->frameImage(f)->draw({x + 150 + f * 50, y}, kDrawNormal);
    }
    painter->setColor(0xFFFFFFFF);
    fontByName("Default")->draw(*painter, {8, 5}, u"The villains: idle frames 1-4 at 166 ms");
    renderer->endFrame();
    savePicture("villain-portraits.png");
}

} // namespace
