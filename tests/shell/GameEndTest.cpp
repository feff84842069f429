// The end screens on the default data set: the self-scrolling text, the texts with the hero's name
// and score, the ways out, and a game won the player's way by searching the sceptre's cell.
#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/shell/GameEnd.h"
#include "game/shell/GameMenu.h"
#include "game/shell/TextAutoScroll.h"
#include "game/world/Search.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

namespace {

using GameEndTest = PlayTest;

// Lines 1..n, each a line of its own.
WideString numberedLines(int n) {
    WideString text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? u"\n" : u"") + toWide(std::to_string(i));
    return text;
}

TEST_F(GameEndTest, TheTextScrollsALineAtATimeOnlyWhenItDoesNotFit) {
    ASSERT_TRUE(start());
    const int h = defaultFont()->height();
    struct Case {
        int lines;
        // The top line shown after each tick from the first: {from tick, top line}.
        std::vector<std::pair<int, int>> tops;
    } cases[] = {
        {3, {{1, 0}}},
        // 25 ticks at the start, 5 on the second line, 25 with the last one in view, then the start.
        {7, {{1, 0}, {26, 1}, {32, 2}, {58, 0}, {84, 1}, {90, 2}}},
    };
    for (const Case& c : cases) {
        CountedRef<TextAutoScroll> text = makeRef<TextAutoScroll>();
        text->setBounds({10, 10, 200, 5 * h});
        text->setText(numberedLines(c.lines));
        ASSERT_EQ(text->lineCount(), c.lines);
        ASSERT_EQ(text->visibleLines(), 5);
        EXPECT_EQ(text->topLine(), 0);
        for (int tick = 1; tick <= 100; ++tick) {
            text->tick();
            int want = 0;
            for (const auto& [from, top] : c.tops)
                if (tick >= from)
                    want = top;
            ASSERT_EQ(text->topLine(), want) << c.lines << " lines, tick " << tick;
        }
    }
}

TEST_F(GameEndTest, TheTextsNameTheHeroAfterFillingTheScore) {
    ASSERT_TRUE(start());
    newGame();
    MainHero& hero = MainHero::instance();
    // A hero named like the placeholder keeps the name.
    hero.setName(u"<N>");
    const WideString name = hero.fullName();
    EXPECT_EQ(winnerText(), u"Congratulations, " + name + u"! The Scepter is found. Final score: " +
                                wideDecimal(hero.finalScore()));
    EXPECT_EQ(failText(), name + u", the days have run out: you have failed!");
}

TEST_F(GameEndTest, EveryWayOutEndsTheProgram) {
    for (const char* way : {"Exit", "esc"}) {
        for (bool won : {true, false}) {
            SCOPED_TRACE(std::string(way) + (won ? " on the winner screen" : " on the fail screen"));
            restart();
            ASSERT_TRUE(start());
            newGame();
            const size_t ran = playSteps({
                [&] { won ? showGameWon() : showGameLost(); },
                [&] {
                    EXPECT_TRUE(isActiveScreen(won ? static_cast<Screen*>(&winnerScreen()) : &failScreen()));
                    EXPECT_NE(dynamic_cast<TextAutoScroll*>(activeForm().findChild("Text").get()), nullptr);
                    EXPECT_EQ(activeForm().findChild("Exit")->text(), u"Click here to exit");
                    if (std::string(way) == "esc")
                        pressEsc();
                    else
                        tapChild("Exit");
                },
                [] {},
            });
            EXPECT_EQ(ran, 2u) << "the program ended at once";
        }
    }
}

TEST_F(GameEndTest, AnOutOfControlWarningOnTheWinnerFormGoesAtTheNextTick) {
    ASSERT_TRUE(start());
    newGame();
    showGameWon();
    CountedRef<InfoBox> box = openMessageBox<InfoBox>(u"Out of control", "OK", "");
    ASSERT_TRUE(box);
    box->setName("OutOfControl_Warning");
    EXPECT_TRUE(activeForm().hasChild(box.get()));
    activeForm().tick();
    EXPECT_FALSE(activeForm().hasChild(box.get()));
}

// A save on foot on the sceptre's cell, loaded from the start menu: "Search Area", "Yes", the week
// the search goes past, the winner screen with the score, and "Exit".
TEST_F(GameEndTest, ASearchOfTheSceptresCellWinsTheGame) {
    ASSERT_TRUE(start());
    newGame();
    MainHero& hero = MainHero::instance();
    hero.moveToContinent(hero.sceptreContinent(), hero.sceptreCell());
    hero.addCastles(2);
    hero.addFollowersKilled(40);
    const NarrowString save = saveOn(2005, 1, 5);
    restart();
    resetGame();
    ASSERT_TRUE(start());
    WideString text;
    const size_t ran = playSteps({
        [] { tapChild("Load Game"); },
        [] { tapChild("Start Game"); },
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            ASSERT_EQ(MainHero::instance().position(), MainHero::instance().sceptreCell());
            EXPECT_GT(MainHero::instance().finalScore(), 0);
            text = winnerText();
            tapChild("Menu");
        },
        [] { tapChild("Search"); },
        [] { tapChild("Yes"); },
        // 600 days: the search takes the 5 days to the week's end, the week's box and report, then
        // the 5 days it still needs of the next week.
        [] { tapChild("Continue"); },
        [] { tapChild("OK"); },
        [&] {
            ASSERT_TRUE(isActiveScreen(&winnerScreen()));
            EXPECT_FALSE(searchState().active);
            EXPECT_EQ(activeForm().findChild("Text")->text(), text);
            saveShot("game-end-winner.png");
            tapChild("Exit");
        },
        [] {},
    });
    EXPECT_EQ(ran, 8u) << "\"Exit\" ended the program";
}

} // namespace
