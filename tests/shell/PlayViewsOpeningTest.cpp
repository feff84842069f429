// The adventure screen's ways to the screens of play: the panel's buttons "Info", "Army" and "Map" and
// the status icons of the gold, the siege weapons and the map pieces, each tapped as the player taps.
#include <gtest/gtest.h>

#include "PlayViewsSupport.h"
#include "game/shell/ArmyView.h"
#include "game/shell/HeroInfoScreen.h"
#include "game/shell/OverviewMap.h"
#include "game/shell/PuzzleMap.h"

namespace {

using PlayViewsOpeningTest = PlayViewsTest;

TEST_F(PlayViewsOpeningTest, ThePanelsButtonsAndTheStatusIconsOpenTheirScreens) {
    enum What { Army, Info, Puzzle, Overview };
    struct Case {
        const char* child;
        What opens;
    };
    const Case cases[] = {{"Army", Army},     {"WeaponInfo", Army},  {"Info", Info},
                          {"GoldInfo", Info}, {"MapPieces", Puzzle}, {"Map", Overview}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        switchScreen(adventureScreen());
        ASSERT_TRUE(child(c.child)->isEnabled());
        tapChild(c.child);
        switch (c.opens) {
        case Army:
            EXPECT_TRUE(isActiveScreen(&armyScreen()));
            EXPECT_TRUE(armyDismissAllowed()) << "the adventure screen's view dismisses squads";
            break;
        case Info:
            EXPECT_TRUE(isActiveScreen(&infoScreen()));
            break;
        case Puzzle:
            EXPECT_TRUE(isActiveScreen(&puzzleScreen()));
            break;
        case Overview:
            EXPECT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_TRUE(popup<ScrMapForm>()) << "a pop-up on the adventure form";
            EXPECT_TRUE(overviewState().hideUnexplored);
            break;
        }
        if (c.opens != Overview) {
            escape();
            EXPECT_TRUE(isActiveScreen(adventureScreen())) << "back to the adventure screen";
        }
    }
}

} // namespace
