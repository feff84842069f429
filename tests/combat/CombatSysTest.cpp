// The combat rules' loader: every value read, the defaults, each fatal text, and the scalings.
#include "game/combat/CombatSys.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/Crt.h"
#include "tests/combat/CombatConfig.h"
#include "tests/support/FatalCatcher.h"

namespace {

using combat_test::ConfigRoot;

const std::vector<std::pair<std::string, std::string>> kRequired = {
    {"RetailDiv", "7"},       {"RetailMul", "8"},        {"LowMoraleDmgDiv", "4"},
    {"LowMoraleDmgMul", "3"}, {"HighMoraleDmgDiv", "2"}, {"HighMoraleDmgMul", "5"},
    {"GoodWeekDmgMul", "9"},  {"GoodWeekDmgDiv", "6"},   {"HalfFrequency", "11"},
};

// The CombatSys block with the required keys, one of them left out or given another text.
std::string block(const std::string& leaveOut, const std::string& replaced = "", const std::string& text = "",
                  const std::string& extra = "") {
    std::string out = "CombatSys {\n";
    for (const auto& [key, value] : kRequired) {
        if (key == leaveOut)
            continue;
        out += "  " + key + " = " + (key == replaced ? text : value) + "\n";
    }
    return out + extra + "}\n";
}

TEST(CombatSys, LoadsTheFixture) {
    ConfigRoot root;
    CombatSys rules;
    EXPECT_NO_FATAL(rules.load());
    EXPECT_EQ(rules.retailDiv, 1);
    EXPECT_EQ(rules.lowMoraleDmgDiv, 2);
    EXPECT_EQ(rules.highMoraleDmgMul, 3);
    EXPECT_EQ(rules.goodWeekDmgMul, 5);
    EXPECT_EQ(rules.goodWeekDmgDiv, 4);
    EXPECT_EQ(rules.halfFrequency, 4);
    // Without the Vamp keys a vampire draws exactly the damage it deals.
    EXPECT_EQ(rules.vampResurrectMul, 1);
    EXPECT_EQ(rules.vampResurrectDiv, 1);
    EXPECT_EQ(rules.scaleVampResurrect(45), 45);
    NarrowString name;
    rules.name(name);
    EXPECT_EQ(name, "Combat params system");
}

TEST(CombatSys, EveryKeyInItsField) {
    ConfigRoot root(ConfigRoot::kEmpty);
    root.merge(block("", "", "", "  VampResurrectMul = 2\n  VampResurrectDiv = 3\n"));
    CombatSys rules;
    rules.load();
    const int read[] = {rules.retailDiv,       rules.retailMul,        rules.lowMoraleDmgDiv,
                        rules.lowMoraleDmgMul, rules.highMoraleDmgDiv, rules.highMoraleDmgMul,
                        rules.goodWeekDmgMul,  rules.goodWeekDmgDiv,   rules.halfFrequency};
    for (size_t i = 0; i < kRequired.size(); ++i)
        EXPECT_EQ(read[i], std::stoi(kRequired[i].second)) << kRequired[i].first;
    EXPECT_EQ(rules.vampResurrectMul, 2);
    EXPECT_EQ(rules.vampResurrectDiv, 3);

    // A Vamp key that is not an int keeps the default; a second load starts from the default again.
    ConfigRoot other(ConfigRoot::kEmpty);
    other.merge(block("", "", "", "  VampResurrectMul = 1.5\n  VampResurrectDiv = \"3\"\n"));
    rules.load();
    EXPECT_EQ(rules.vampResurrectMul, 1);
    EXPECT_EQ(rules.vampResurrectDiv, 1);
}

TEST(CombatSys, FatalTexts) {
    struct Case {
        std::string text;
        const char* fatal;
    } cases[] = {
        {"", "Not found ID <CombatSys> in Combat params system"},
        {"CombatSys = 5\n", "Not found ID <CombatSys> in Combat params system"},
        // No rule reads the Retail values, yet they are required.
        {block("RetailDiv"), "Not found ID <RetailDiv> in Combat params system"},
        {block("RetailMul"), "Not found ID <RetailMul> in Combat params system"},
        {block("LowMoraleDmgDiv"), "Not found ID <LowMoraleDmgDiv> in Combat params system"},
        {block("LowMoraleDmgMul"), "Not found ID <LowMoraleDmgMul> in Combat params system"},
        {block("HighMoraleDmgDiv"), "Not found ID <HighMoraleDmgDiv> in Combat params system"},
        {block("HighMoraleDmgMul"), "Not found ID <HighMoraleDmgMul> in Combat params system"},
        {block("GoodWeekDmgMul"), "Not found ID <GoodWeekDmgMul> in Combat params system"},
        {block("GoodWeekDmgDiv"), "Not found ID <GoodWeekDmgDiv> in Combat params system"},
        {block("HalfFrequency"), "Not found ID <HalfFrequency> in Combat params system"},
        {block("", "HalfFrequency", "\"4\""), "Cant get value of <HalfFrequency> in Combat params system"},
        {block("", "RetailMul", "1.0"), "Cant get value of <RetailMul> in Combat params system"},
        {block("GoodWeekDmgMul", "", "", "  GoodWeekDmgMul {\n    X = 1\n  }\n"),
         "Not found ID <GoodWeekDmgMul> in Combat params system"},
        // The keys are read in their order: the first missing one is named.
        {block("HalfFrequency", "RetailMul", "x"), "Cant get value of <RetailMul> in Combat params system"},
        // A zero divisor is refused while loading, not at the first strike that divides by it.
        {block("", "LowMoraleDmgDiv", "0"), "Cant get value of <LowMoraleDmgDiv> in Combat params system"},
        {block("", "HighMoraleDmgDiv", "0"), "Cant get value of <HighMoraleDmgDiv> in Combat params system"},
        {block("", "GoodWeekDmgDiv", "0"), "Cant get value of <GoodWeekDmgDiv> in Combat params system"},
        {block("", "", "", "  VampResurrectDiv = 0\n"),
         "Cant get value of <VampResurrectDiv> in Combat params system"},
    };
    for (const Case& c : cases) {
        ConfigRoot root(ConfigRoot::kEmpty);
        root.merge(c.text);
        CombatSys rules;
        SCOPED_TRACE(c.text);
        EXPECT_FATAL(rules.load(), c.fatal);
    }
    // Zero multipliers are fine: they only make the damage 0.
    ConfigRoot root(ConfigRoot::kEmpty);
    root.merge(block("", "LowMoraleDmgMul", "0"));
    CombatSys rules;
    EXPECT_NO_FATAL(rules.load());
}

TEST(CombatSys, WithoutARootTheReaderSaysSo) {
    ASSERT_EQ(rootDispatcher(), nullptr);
    CombatSys rules;
    EXPECT_FATAL(rules.load(), "Error of dispatcher using: Empty dispatcher in Combat params system");
}

TEST(CombatSys, ScalingsMultiplyFirstAndTruncateTowardZero) {
    const CombatSys rules = combat_test::rulesOf({1, 2}, {3, 2}, {2, 3}, {3, 4});
    EXPECT_EQ(rules.scaleLowMorale(7), 3);
    EXPECT_EQ(rules.scaleLowMorale(-7), -3);
    EXPECT_EQ(rules.scaleHighMorale(5), 7);
    EXPECT_EQ(rules.scaleGoodWeek(1), 0); // 1 x 2 / 3, not 1 x (2 / 3) or rounded
    EXPECT_EQ(rules.scaleVampResurrect(45), 33);
    // The product is wide: 1.5e9 x 2 / 3 is 1e9, as 32-bit arithmetic could not give it.
    EXPECT_EQ(rules.scaleGoodWeek(1500000000), 1000000000);
    // Results past the int range stop at its ends.
    EXPECT_EQ(rules.scaleHighMorale(2000000000), INT_MAX);
    EXPECT_EQ(rules.scaleHighMorale(-2000000000), INT_MIN);
}

TEST(CombatSys, HalfRollsOneTimeInHalfFrequency) {
    CombatSys rules;
    // rand after seed 1: 41, 18467, 6334, 26500: randomInt(4) gives 0, 2, 0, 3.
    rules.halfFrequency = 4;
    crt::srand(1);
    std::vector<bool> rolls;
    for (int i = 0; i < 4; ++i)
        rolls.push_back(rules.rollHalf());
    EXPECT_EQ(rolls, (std::vector<bool>{true, false, true, false}));
    // 1, and 0 (randomInt of 0 is 0), halve every time.
    for (int frequency : {1, 0}) {
        rules.halfFrequency = frequency;
        for (int i = 0; i < 50; ++i)
            EXPECT_TRUE(rules.rollHalf()) << frequency;
    }
}

} // namespace
