// Reading "BonusDef": defaults, typed keys, the recruit lists, the refused values, and the weighted draw.
#include "game/world/BonusDef.h"

#include <gtest/gtest.h>

#include <map>

#include "game/world/ParamSource.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ConfigText.h"

namespace {

// Gives each read a fixed name, which the refused-value test below expects at the end of every
// report as "in Location Vale".
class NamedSource : public ParamSource {
public:
    void name(NarrowString& out) const override { out = "Location Vale"; }
};

BonusDef readText(const NarrowString& text) {
    BonusDef record;
    // The 99 would survive a reader that wrote only the keys it finds, so the expected 0 for an
    // empty text proves that the record is reset first.
    record.teleports = 99; // every read starts from the defaults
    readBonusDef(record, *parsedConfig(text), NamedSource());
    return record;
}

TEST(BonusDef, DefaultsWhenTheNodeIsEmpty) {
    BonusDef record = readText("");
    EXPECT_EQ(record.teleports, 0);
    EXPECT_EQ(record.weights, (std::array<int, 5>{}));
    EXPECT_EQ(record.spellPowerMin, 1);
    EXPECT_EQ(record.spellsCapMax, 1);
    EXPECT_EQ(record.leadMin, 2);
    EXPECT_EQ(record.leadMax, 10);
    EXPECT_EQ(record.leadCost, 50);
    EXPECT_EQ(record.leadFactor, 2);
    EXPECT_EQ(record.nextMap, "");
    // With no Recruits node the list is not left empty: it holds one unit, so a draw from it has
    // something to take.
    EXPECT_EQ(record.recruitUnits, std::vector<NarrowString>{"Peasants"});
    EXPECT_TRUE(record.sampleReplacement);
    EXPECT_FALSE(record.sortByDist);
}

TEST(BonusDef, KeysOfTheirTypeReplaceTheDefaults) {
    // The adjacent literals form one text in which blanks and line breaks both separate keys.
    BonusDef record =
        readText("Teleports = 2 ShowMap = 1 RecruitsMin = 1 RecruitsMax = 3 JoinMin = 2 JoinMax = 4\n"
                 "NextMap = \"Fen\" GoldWeight = 5 IncomeWeight = 1 SpellWeight = 2\n"
                 "SpellNumWeight = 3 SpellPowerWeight = 4 IncomeMin = 100 IncomeMax = 300\n"
                 "SpellMin = 1 SpellMax = 4 SpellPowerMin = 2 SpellPowerMax = 3\n"
                 "SpellsCapMin = 2 SpellsCapMax = 5 LeadMin = 4 LeadMax = 20 LeadCost = 25\n"
                 "LeadFactor = 4\n");
    EXPECT_EQ(record.teleports, 2);
    EXPECT_EQ(record.showMap, 1);
    EXPECT_EQ(record.recruitsMin, 1);
    EXPECT_EQ(record.recruitsMax, 3);
    EXPECT_EQ(record.joinMin, 2);
    EXPECT_EQ(record.joinMax, 4);
    EXPECT_EQ(record.nextMap, "Fen");
    // The slots run gold, income, spell, spell number, spell power. Each weight has a value of its
    // own, so two swapped slots would show.
    EXPECT_EQ(record.weights, (std::array<int, 5>{5, 1, 2, 3, 4}));
    EXPECT_EQ(record.incomeMin, 100);
    EXPECT_EQ(record.incomeMax, 300);
    EXPECT_EQ(record.spellMin, 1);
    EXPECT_EQ(record.spellMax, 4);
    EXPECT_EQ(record.spellPowerMin, 2);
    EXPECT_EQ(record.spellPowerMax, 3);
    EXPECT_EQ(record.spellsCapMin, 2);
    EXPECT_EQ(record.spellsCapMax, 5);
    EXPECT_EQ(record.leadMin, 4);
    EXPECT_EQ(record.leadMax, 20);
    EXPECT_EQ(record.leadCost, 25);
    EXPECT_EQ(record.leadFactor, 4);
}

TEST(BonusDef, ValuesOfAnotherTypeKeepTheDefaults) {
    // Nothing is converted to fit: a quoted 2 is no integer, 2.5 is not cut to 2, 3 does not
    // become the text "3", and neither a bare word nor a node counts as a number. Each such key is
    // passed over without a report.
    BonusDef record = readText("Teleports = \"2\" LeadCost = 2.5 NextMap = 3 GoldWeight = Heavy\n"
                               "LeadMin { X = 1 }\n");
    EXPECT_EQ(record.teleports, 0);
    EXPECT_EQ(record.leadCost, 50);
    EXPECT_EQ(record.nextMap, "");
    EXPECT_EQ(record.weights[0], 0);
    EXPECT_EQ(record.leadMin, 2);
}

struct RecruitCase {
    const char* text;
    std::vector<NarrowString> units;
    bool sampleReplacement;
    bool sortByDist;
};

TEST(BonusDef, RecruitListsJoinInNameOrderUntrimmed) {
    // The two flags are integers read as true when not zero, so SampleReplacement = 5 gives true,
    // while SortByDist = "1" is a string and leaves the default false. The three commas in
    // "Peasants, Archers,," make four pieces, the last two empty.
    const RecruitCase cases[] = {
        {"Recruits { AvailList = \"Peasants,Archers\" AvailList2 = \"Knights\" }",
         {"Peasants", "Archers", "Knights"},
         true,
         false},
        // Name order, not file order; names only need to begin with the nine letters.
        {"Recruits { AvailListB = \"Knights\" AvailListA = \"Gnomes\" Avail = \"Cavalry\" }",
         {"Gnomes", "Knights"},
         true,
         false},
        // Pieces are taken as they stand: blanks stay and empty pieces are ids too.
        {"Recruits { AvailList = \"Peasants, Archers,,\" }", {"Peasants", " Archers", "", ""}, true, false},
        {"Recruits { AvailList = \"\" }", {""}, true, false},
        // No list at all, or none that holds a string: the default list again.
        {"Recruits { SortByDist = 1 }", {"Peasants"}, true, true},
        {"Recruits { AvailList = 7 SampleReplacement = 0 }", {"Peasants"}, false, false},
        {"Recruits { AvailList = \"Gnomes\" SampleReplacement = 5 SortByDist = \"1\" }",
         {"Gnomes"},
         true,
         false},
        // A value named Recruits is no node: nothing of it is read.
        {"Recruits = \"Knights\"", {"Peasants"}, true, false},
    };
    for (const RecruitCase& c : cases) {
        BonusDef record = readText(c.text);
        EXPECT_EQ(record.recruitUnits, c.units) << c.text;
        EXPECT_EQ(record.sampleReplacement, c.sampleReplacement) << c.text;
        EXPECT_EQ(record.sortByDist, c.sortByDist) << c.text;
    }
}

TEST(BonusDef, RefusedValuesNameTheKeyAndTheContinent) {
    // A reversed range is reported under its Max key even when only Min was written. LeadMin = 12
    // is compared with the default LeadMax of 10 and so names LeadMax; SpellPowerMax = 0 falls
    // below the default minimum of 1.
    const std::pair<const char*, const char*> cases[] = {
        {"LeadFactor = 0", "LeadFactor"},
        {"LeadFactor = -2", "LeadFactor"},
        {"GoldWeight = -1", "GoldWeight"},
        {"SpellPowerWeight = -5", "SpellPowerWeight"},
        {"RecruitsMin = 3 RecruitsMax = 2", "RecruitsMax"},
        {"JoinMax = -1", "JoinMax"},
        {"IncomeMin = 10 IncomeMax = 5", "IncomeMax"},
        {"SpellMin = 2", "SpellMax"},
        {"SpellPowerMax = 0", "SpellPowerMax"},
        {"SpellsCapMin = 3", "SpellsCapMax"},
        {"LeadMin = 12", "LeadMax"},
    };
    for (const auto& [text, key] : cases) {
        SCOPED_TRACE(text);
        EXPECT_FATAL(readText(text), std::string("Error of dispatcher using: ") + key + " in Location Vale");
    }
    // Equal ends and zero weights are fine.
    EXPECT_NO_FATAL(readText("RecruitsMin = 2 RecruitsMax = 2 GoldWeight = 0 LeadMin = 10"));
}

TEST(BonusDef, WeightedPickFollowsTheWeights) {
    // The weights add up to 4, so position 1 should get 3/4 of the 4000 picks and position 3 the
    // other quarter.
    const int weights[] = {0, 3, 0, 1};
    std::map<size_t, int> picks;
    // The fixed seed makes the run repeatable. The tolerance of 150 is over five standard
    // deviations, about 27 picks each, so another seed would hardly fail either.
    crt::srand(7);
    for (int i = 0; i < 4000; ++i)
        ++picks[weightedPick(weights)];
    // The size is checked before the counts are read, because indexing a map adds the missing key
    // and would hide a position that was never picked.
    EXPECT_EQ(picks.size(), 2u) << "positions of weight 0 are never picked";
    EXPECT_NEAR(picks[1], 3000, 150);
    EXPECT_NEAR(picks[3], 1000, 150);

    // When nothing can be picked the result is the number of weights, one past the last position:
    // 3 here and 0 for an empty span. A caller must compare it with the size before using it as an
    // index.
    const int none[] = {0, 0, 0};
    EXPECT_EQ(weightedPick(none), 3u);
    EXPECT_EQ(weightedPick(std::span<const int>()), 0u);
}

TEST(BonusDef, RangesNeverDrawTheirMaxUnlessItIsTheMin) {
    crt::srand(3);
    std::map<int, int> draws;
    for (int i = 0; i < 300; ++i)
        ++draws[drawBonusRange(1, 3)];
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_GT(draws[1], 0);
    EXPECT_GT(draws[2], 0);
    // Min 2 and Max 2 leave no value below the maximum, so the minimum itself is returned.
    EXPECT_EQ(drawBonusRange(2, 2), 2);
}

} // namespace
