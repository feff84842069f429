// Saved games survive faults: savegen plays a game on and saves it over and over through the game's own
// saving, while the test kills it with SIGKILL at moments drawn from a fixed seed; after every kill the
// newest complete save (or its backup) loads, and the game plays on from it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::StartedChild;

// The kills come in four parts of their own seeds, which run side by side. Under the sanitizers every
// start takes many times longer; fewer kills keep the test short there.
constexpr int kParts = 4;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 15;
#else
constexpr int kKills = 60;
#endif
constexpr unsigned kSeed = 20240611;
// Rounds of a run, far more than a run lives to save.
constexpr int kRounds = 100000;
// A game this close to its end makes way for a new one: a step of the last day would lose it.
constexpr int kDaysForANewGame = 30;

// The game's time as savegen prints it: days left and the steps of the day.
struct GameTime {
    int days = 0;
    int steps = 0;
    bool operator==(const GameTime&) const = default;
};

std::string text(const GameTime& t) {
    return std::to_string(t.days) + " " + std::to_string(t.steps);
}

// What the saves on disk may hold: the last save reported whole, and the one being written, which is
// whole too once it has been renamed into place, before it is reported.
struct SavedState {
    GameTime committed;
    std::optional<GameTime> inFlight;
};

struct Counts {
    int kills = 0;
    int loadsAfterKill = 0;  // runs after a kill that loaded the game it left
    int loadsOfInFlight = 0; // of them, loads of the save whose report the kill cut off
    int saves = 0;
    int newGames = 0;
    std::map<std::string, int> filesAtKill; // which of the save, backup and temporary file a kill left
};

// What one run showed of itself.
struct RunSeen {
    bool loaded = false;
    bool loadedInFlight = false;
    int saves = 0;
};

class SaveKillTest : public ::testing::TestWithParam<int> {
protected:
    std::string root() const { return (device.path() / "root").string(); }
    std::vector<std::string> loop(int rounds) const {
        return {SAVEGEN_TOOL, root(), "loop", name, std::to_string(rounds)};
    }

    // Follows one run's output through the states of the saves; `failure` tells of a load of another
    // game than a saved one, or of a line that a run does not print.
    RunSeen follow(const std::string& output, SavedState& state, std::string& failure) {
        RunSeen run;
        std::istringstream lines(output);
        std::string line;
        while (failure.empty() && std::getline(lines, line)) {
            GameTime t;
            if (std::sscanf(line.c_str(), "loaded %d %d", &t.days, &t.steps) == 2) {
                if (!(t == state.committed) && !(state.inFlight && t == *state.inFlight))
                    failure = "loaded " + text(t) + ", saved were " + text(state.committed) +
                              (state.inFlight ? " and " + text(*state.inFlight) : "");
                run.loaded = true;
                run.loadedInFlight = !(t == state.committed);
                state = {t, std::nullopt};
            } else if (std::sscanf(line.c_str(), "saving %d %d", &t.days, &t.steps) == 2) {
                state.inFlight = t;
            } else if (line == "saved" && state.inFlight) {
                state = {*state.inFlight, std::nullopt};
                ++run.saves;
            } else {
                failure = "unexpected output: " + output;
            }
        }
        return run;
    }

    // A new game under a save name of its own, which the state starts from; the time of its first
    // load, a start without saves.
    Clock::duration newGame(SavedState& state) {
        StartedChild made({SAVEGEN_TOOL, root(), "new", "Knight"});
        EXPECT_EQ(made.wait(), 0) << made.output();
        name = made.output().substr(0, made.output().find('\n'));
        const Clock::time_point begin = Clock::now();
        StartedChild first(loop(0));
        EXPECT_EQ(first.wait(), 0) << first.output();
        const Clock::duration taken = Clock::now() - begin;
        state = {};
        EXPECT_EQ(std::sscanf(first.output().c_str(), "loaded %d %d", &state.committed.days,
                              &state.committed.steps),
                  2)
            << first.output();
        return taken;
    }

    // The time of a whole run of that many rounds.
    Clock::duration timedRun(int rounds, SavedState& state, std::string& failure) {
        const Clock::time_point begin = Clock::now();
        StartedChild run(loop(rounds));
        EXPECT_EQ(run.wait(), 0) << run.output();
        const Clock::duration taken = Clock::now() - begin;
        follow(run.output(), state, failure);
        return taken;
    }

    std::string filesLeft() const {
        const std::string save = name + ".sav";
        std::string files;
        for (const std::string& file : {save, save + ".bak", save + ".tmp"})
            if (device.has(file))
                files += (files.empty() ? "" : "+") + file.substr(name.size() + 1);
        return files.empty() ? "none" : files;
    }

    testing_support::TempDeviceCopy device{DEVICE_ROOT};
    std::string name;
};

TEST_P(SaveKillTest, AfterEveryKillTheNewestWholeSaveLoadsAndPlaysOn) {
    // The first game's start with the load alone, and runs with ten saves after it, set the span of
    // the kill moments; the quickest of three, as the first runs of a program are slower.
    SavedState state;
    std::string failure;
    Clock::duration start = newGame(state);
    Clock::duration span = Clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        start = std::min(start, timedRun(0, state, failure));
        span = std::min(span, timedRun(10, state, failure));
    }
    span = std::max(span, start + std::chrono::milliseconds(5));
    ASSERT_EQ(failure, "");

    Counts counts;
    std::mt19937 random(kSeed + unsigned(GetParam()));
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    // A quarter of the moments fall in the start and the load, the others among the saves.
    auto moment = [&] {
        const double f = fraction(random);
        return f < 0.25 ? start * (f / 0.25) : start + (span - start) * ((f - 0.25) / 0.75);
    };
    for (int run = 0; counts.kills < kKills && run < 2 * kKills; ++run) {
        StartedChild child(loop(kRounds));
        ASSERT_TRUE(child.started());
        std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(moment()));
        child.signal(SIGKILL);
        const int status = child.wait();
        ASSERT_TRUE(child.signalled() || status == 0) << "run " << run << ": " << child.output();
        counts.saves += follow(child.output(), state, failure).saves;
        ASSERT_EQ(failure, "") << "run " << run;
        if (!child.signalled())
            continue; // it saved all its rounds before the moment came
        ++counts.kills;
        ++counts.filesAtKill[filesLeft()];

        // The game the kill left loads and plays on.
        StartedChild next(loop(1));
        ASSERT_EQ(next.wait(), 0) << "after kill " << counts.kills << ": " << next.output();
        const RunSeen after = follow(next.output(), state, failure);
        ASSERT_EQ(failure, "") << "after kill " << counts.kills;
        ASSERT_TRUE(after.loaded && after.saves == 1) << next.output();
        ++counts.loadsAfterKill;
        counts.loadsOfInFlight += after.loadedInFlight;
        counts.saves += after.saves;
        if (state.committed.days < kDaysForANewGame) {
            newGame(state);
            ++counts.newGames;
        }
    }

    std::string files;
    for (const auto& [left, n] : counts.filesAtKill)
        files += " " + left + " " + std::to_string(n) + ",";
    files.pop_back();
    std::printf(
        "part %d: kills %d; loads after a kill %d, of them of the save whose report the kill cut off %d; "
        "saves %d; new games %d; files a kill left:%s\n",
        GetParam(), counts.kills, counts.loadsAfterKill, counts.loadsOfInFlight, counts.saves,
        counts.newGames, files.c_str());
    EXPECT_EQ(counts.kills, kKills);
    EXPECT_EQ(counts.loadsAfterKill, kKills);
    EXPECT_GT(counts.filesAtKill["sav+sav.tmp"], 0) << "kills while a save was being written";
}

INSTANTIATE_TEST_SUITE_P(Parts, SaveKillTest, ::testing::Range(0, kParts));

} // namespace
