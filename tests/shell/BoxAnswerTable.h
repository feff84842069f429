// The table every box of play with a "Yes" and a "No" is tested by: esc answers as "No", "No" changes
// nothing, "Yes" makes its change. A row opens its box the way the player does and reads the state the
// answer may change; each answer runs on a game of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "PlaySupport.h"

enum class BoxAnswer { Esc, No, Yes };

struct BoxRow {
    const char* box;
    // Sets up the game (on the adventure screen) for the row.
    std::function<void(PlayTest&)> prepare;
    // Steps that open the box, each run when the game waits for input.
    std::vector<std::function<void()>> open;
    // The state the answer may change, as text.
    std::function<std::string()> state;
    // What "Yes" leaves; "No" and esc leave the state from before the answer.
    std::string afterYes;
    // The buttons of the two answers.
    const char* yes = "Yes";
    const char* no = "No";
};

// The text of a state that cannot be read because the program has ended.
inline const std::string kProgramEnded = "the program has ended";

class BoxAnswerTest : public PlayTest {
protected:
    // The state before and after the answer; the program may end with the answer.
    std::pair<std::string, std::string> answer(const BoxRow& row, BoxAnswer answer) {
        std::string before;
        std::string after = kProgramEnded;
        std::vector<std::function<void()>> steps = row.open;
        steps.push_back([&] { before = row.state(); });
        steps.push_back([&] {
            if (answer == BoxAnswer::Esc)
                pressEsc();
            else
                tapChild(answer == BoxAnswer::Yes ? row.yes : row.no);
        });
        steps.push_back([&] { after = row.state(); });
        playSteps(steps);
        return {before, after};
    }

    void checkRow(const BoxRow& row) {
        for (BoxAnswer a : {BoxAnswer::Esc, BoxAnswer::No, BoxAnswer::Yes}) {
            const char* name = a == BoxAnswer::Esc ? "esc" : a == BoxAnswer::No ? row.no : row.yes;
            SCOPED_TRACE(std::string(row.box) + ", " + name);
            restart();
            ASSERT_TRUE(start());
            newGame();
            row.prepare(*this);
            auto [before, after] = answer(row, a);
            EXPECT_NE(before, row.afterYes) << "the state before the answer shows no change yet";
            EXPECT_EQ(after, a == BoxAnswer::Yes ? row.afterYes : before);
        }
    }
};
