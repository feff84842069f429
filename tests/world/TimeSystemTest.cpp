// The time system without screens: steps, days and weeks, the time stop, the unit of the week, the
// weekly hooks, the rules' fatal cases, the status text and the budget of a week's pay.
#include "game/world/TimeSystem.h"

#include "game/world/UnitProviders.h"
#include "game/world/WeekReportForm.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/LanguageText.h"
#include "tests/world/TimeTestSupport.h"

namespace {

// Drives the global TimeSystem through the fixture, which loads rules and a roster and provides a
// hero and four objects that log their weekly hook. Steps use up the time stop or fill the day,
// full days lower the days left, and a week ends when these reach a multiple of the week's length.
// Tests that end weeks then look at the hero, the log and the count of lost games. The pay tests
// need only the roster and call payArmy on armies of their own.
class TimeSystemTest : public ::testing::Test, public TimeFixture {};

TEST_F(TimeSystemTest, StepsEndDaysAndSlowStepsEndThemAtOnce) {
    struct Case {
        const char* what;
        int timeStop;
        const char* steps; // "." a step, "s" a slow step
        int stepsToday;
        int daysLeft;
        int timeStopLeft;
    };
    // Four steps a day, 20 days left (no week ends before 14).
    const Case cases[] = {
        {"three steps", 0, "...", 3, 20, 0},
        {"the fourth ends the day", 0, "....", 0, 19, 0},
        {"a slow step is a day", 0, "s", 0, 19, 0},
        {"a slow step after two", 0, "..s", 0, 19, 0},
        {"and the next day starts from nothing", 0, "..s..", 2, 19, 0},
        {"the time stop lets three pass", 3, "...", 0, 20, 0},
        {"the fourth counts", 3, "....", 1, 20, 0},
        {"a slow cell ends the time stop for free", 3, ".s", 0, 20, 0},
        {"and time runs again after it", 3, ".s.", 1, 20, 0},
        {"the time stop counts down", 5, "..", 0, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadRules(4, 7, 20);
        // The time stop comes after the rules, since loading them sets it back to 0.
        time().addTimeStop(c.timeStop);
        for (const char* s = c.steps; *s; ++s)
            time().countStep(*s == 's');
        EXPECT_EQ(time().stepsToday(), c.stepsToday);
        EXPECT_EQ(time().daysLeft(), c.daysLeft);
        EXPECT_EQ(time().timeStop(), c.timeStopLeft);
        EXPECT_EQ(time().week(), 0);
    }
}

TEST_F(TimeSystemTest, WeeksEndWhenTheDaysLeftAreAMultipleOfTheWeek) {
    // 600 days, 7 a week: the first week ends when 595 are left, after five days.
    loadRules(1, 7, 600);
    for (int day = 1; day <= 4; ++day)
        time().countStep(false);
    EXPECT_EQ(time().week(), 0);
    time().countStep(false);
    EXPECT_EQ(time().daysLeft(), 595);
    EXPECT_EQ(time().week(), 1);
    // With one step a day a slow step costs the same as a plain one, so seven of them lead from
    // 595 to 588.
    for (int day = 1; day <= 7; ++day)
        time().countStep(true);
    EXPECT_EQ(time().daysLeft(), 588);
    EXPECT_EQ(time().week(), 2);
}

TEST_F(TimeSystemTest, EndingTheWeekNowTakesTheDaysUpToIt) {
    struct Case {
        int daysLeft;
        int after;
    };
    // At a week's end a whole week goes.
    const Case cases[] = {{600, 595}, {595, 588}, {8, 7}, {7, 0}};
    // The days taken are the remainder by 7, or 7 when there is none: 600 leaves 5 and ends at
    // 595, while 595 goes to 588. The step and the time stop set beforehand show that both are
    // cleared.
    for (const Case& c : cases) {
        loadRules(5, 7, c.daysLeft);
        time().countStep(false);
        time().addTimeStop(4);
        time().endWeekNow();
        EXPECT_EQ(time().daysLeft(), c.after) << c.daysLeft;
        EXPECT_EQ(time().stepsToday(), 0);
        EXPECT_EQ(time().timeStop(), 0);
    }
    // The count runs over all the cases, as loading rules does not reset it; just the last case
    // gets down to 0 days.
    EXPECT_EQ(gameEnds().lost, 1) << "the week that ends with no day left";
}

TEST_F(TimeSystemTest, NoDayLeftAtAWeekEndLosesTheGameAndNothingElseHappens) {
    loadRules(1, 7, 1);
    // This bonus is a marker: an ordinary week end sets it to 0, so the 30 found below proves that
    // the loss is handled before the hero is reset.
    hero().raiseControl(30);
    time().countStep(false);
    EXPECT_EQ(time().daysLeft(), 0);
    EXPECT_EQ(gameEnds().lost, 1);
    EXPECT_EQ(time().week(), 0);
    EXPECT_EQ(hero().bonusLeadership(), 30);
    EXPECT_TRUE(WeeklyTestObj::log.empty());
}

TEST_F(TimeSystemTest, EveryFourthWeekIsThePeasantsAndTheOthersNever) {
    // Forty weeks take 280 of the 700 days, so the game is not lost on the way.
    loadRules(1, 7, 700);
    // A fixed seed makes the draws repeatable, which the exact set of units below depends on.
    crt::srand(11);
    EXPECT_EQ(time().unitOfWeek(), "Militia");
    std::set<NarrowString> others;
    for (int week = 1; week <= 40; ++week) {
        time().endWeekNow();
        // The checks below depend on the week's number, so a wrong one stops the test at once.
        ASSERT_EQ(time().week(), week);
        if (week % 4 == 0) {
            EXPECT_EQ(time().unitOfWeek(), "Peasants") << week;
        } else {
            EXPECT_NE(time().unitOfWeek(), "Peasants") << week;
            others.insert(time().unitOfWeek());
        }
    }
    // The 30 weeks that are not the fourth bring up each of these units at least once; the
    // starting Militia is not among them.
    EXPECT_EQ(others, (std::set<NarrowString>{"Archers", "Wights", "Leeches", "Demons"}));
    // The units' own accessor reads it.
    EXPECT_EQ(unitOfWeek(), time().unitOfWeek());
}

TEST_F(TimeSystemTest, AWeekEndResetsTheHeroAndHooksEveryObjectInOrder) {
    loadRules(1, 7, 70);
    setArmy("Wights:3,Archers:2");
    hero().raiseControl(25);
    // Week 4 is the peasants' week: the ghosts among the squads turn into peasants.
    for (int i = 0; i < 3; ++i)
        time().endWeekNow();
    // The three earlier weeks have logged their hooks too, so the log is emptied to show the
    // fourth alone.
    WeeklyTestObj::log.clear();
    time().endWeekNow();
    EXPECT_EQ(hero().bonusLeadership(), 0);
    // The squad changes its kind but keeps its count and its place.
    EXPECT_EQ(hero().army()->toText(), "Peasants:3,Archers:2");
    // The order is that of the continents, and within each that in which its objects were added.
    EXPECT_EQ(WeeklyTestObj::log, (std::vector<std::string>{"A1 week", "A2 week", "B1 week", "B2 week"}));
}

TEST_F(TimeSystemTest, RulesAreReadFreshAndBadRulesAreFatal) {
    loadRules(6, 5, 100);
    time().countStep(false);
    time().addTimeStop(2);
    time().endWeekNow();
    // The week ended above took 100 days to 95 and raised the week to 1. Reading the rules again
    // clears the progress and the unit, but the days left are set separately and survive.
    time().loadRules();
    EXPECT_EQ(time().stepsPerDay(), 6);
    EXPECT_EQ(time().daysPerWeek(), 5);
    EXPECT_EQ(time().week(), 0);
    EXPECT_EQ(time().stepsToday(), 0);
    EXPECT_EQ(time().timeStop(), 0);
    EXPECT_EQ(time().unitOfWeek(), "Militia");
    EXPECT_EQ(time().daysLeft(), 95) << "the days left stay";

    struct Case {
        std::string rules;
        const char* fatal;
    };
    const Case cases[] = {
        {"Other {\n}\n", "Not found ID <Rules> in Time System"},
        {"Rules {\nDaysPerWeek = 7\n}\n", "Not found ID <StepsPerDay> in Time System"},
        {"Rules {\nStepsPerDay = 8\n}\n", "Not found ID <DaysPerWeek> in Time System"},
        {"Rules {\nStepsPerDay = \"8\"\nDaysPerWeek = 7\n}\n",
         "Cant get value of <StepsPerDay> in Time System"},
        {"Rules {\nStepsPerDay = 0\nDaysPerWeek = 7\n}\n", "Cant get value of <StepsPerDay> in Time System"},
        {"Rules {\nStepsPerDay = 8\nDaysPerWeek = -1\n}\n", "Cant get value of <DaysPerWeek> in Time System"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        // The texts are loaded directly because the fixture's loadRules writes both keys as
        // numbers and reads the rules itself. The roster is included so that the rules are the one
        // thing wrong.
        loadArmyTexts({fileText(armyFixtures() / "roster.ini"), c.rules});
        EXPECT_FATAL(time().loadRules(), c.fatal);
    }
}

TEST_F(TimeSystemTest, AWeekNeedsAUnitBesidesThePeasants) {
    loadArmyTexts({"Army {\nSources {\nCrown {\nColor = \"FF000000\"\n}\n}\nUnits {\n"
                   "Peasants { Index = 0 Source = \"Crown\" SL = 1 MV = 1 Hit = 1 Dmg1 = 1 Dmg2 = 1 Pay = 1 "
                   "Cost = 1 }\n}\n}\nRules {\nStepsPerDay = 8\nDaysPerWeek = 7\n}\n"});
    // Three weeks in four need a unit other than the peasants, and a roster of peasants alone has
    // none to draw from.
    EXPECT_FATAL(time().loadRules(), "Cant get value of <Army.Units> in Time System");
}

TEST_F(TimeSystemTest, TheStatusShowsTheTimeStopWhileItLasts) {
    ScopedLanguage language(u"[Days Left: <N>]\n<N> days to go\n[Time Stop: <N>]\nStill for <N>\n");
    loadRules(8, 7, 321);
    EXPECT_EQ(time().statusText(), u"321 days to go");
    time().addTimeStop(6);
    // The time stop takes the place of the days left; the two are not shown together.
    EXPECT_EQ(time().statusText(), u"Still for 6");
}

TEST_F(TimeSystemTest, TheWeeksPayLetsTheSquadsItCannotPayGo) {
    struct Case {
        const char* what;
        int gold, income, boat;
        const char* army;
        const char* stays;
        std::vector<NarrowString> left;
        int paid, balance;
    };
    // Pays: Wights:6 60, Peasants:50 50, Archers:10 30.
    const Case cases[] = {
        {"the second squad leaves",
         100,
         0,
         0,
         "Wights:6,Peasants:50,Archers:10",
         "Wights:6,Archers:10",
         {"Peasants"},
         -90,
         10},
        {"income pays them all",
         100,
         50,
         0,
         "Wights:6,Peasants:50,Archers:10",
         "Wights:6,Peasants:50,Archers:10",
         {},
         -140,
         10},
        {"a boat rent above the gold sends everyone away",
         100,
         0,
         -500,
         "Wights:6,Archers:10",
         "",
         {"Wights", "Archers"},
         0,
         -400},
        {"an exact balance pays", 60, 0, 0, "Wights:6", "Wights:6", {}, -60, 0},
        {"squads behind a leaver are charged in turn",
         40,
         0,
         0,
         "Wights:6,Archers:10,Wights:1,Peasants:1",
         "Archers:10,Wights:1",
         {"Wights", "Peasants"},
         -40,
         0},
        {"no army", 5, 7, 0, "", "", {}, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadArmyTexts({fileText(armyFixtures() / "roster.ini")});
        CountedRef<Army> army = makeRef<Army>();
        army->parse(c.army);
        WeekBudget budget = payArmy(c.gold, c.income, c.boat, *army);
        EXPECT_EQ(army->toText(), c.stays);
        EXPECT_EQ(budget.left, c.left);
        // The order has to match the budget's lines: gold, income, boat, paid and balance.
        const int values[] = {c.gold, c.income, c.boat, c.paid, c.balance};
        for (int i = 0; i < WeekBudget::kLines; ++i)
            EXPECT_EQ(budget.values[i], values[i]) << i;
    }
}

TEST_F(TimeSystemTest, SumsBeyondTheRangeOfIntStayAtItsEnds) {
    loadArmyTexts({fileText(armyFixtures() / "roster.ini")});
    CountedRef<Army> army = makeRef<Army>();
    // The pay of so many demons is beyond the range of int, so they leave and cost nothing. Gold
    // and income together exceed the range as well, and the balance stops at INT_MAX instead of
    // wrapping round to a negative sum.
    army->parse("Demons:2000000000");
    WeekBudget budget = payArmy(INT_MAX, INT_MAX, 0, *army);
    EXPECT_EQ(budget.balance(), INT_MAX);
    EXPECT_EQ(budget.left, std::vector<NarrowString>{"Demons"});
}

} // namespace
