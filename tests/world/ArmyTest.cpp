// Armies: the army text both ways, slots, merging and removal, morale and the ghosts' week.
#include "game/world/Army.h"

#include "tests/support/FatalCatcher.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/LanguageText.h"

namespace {

// The squads as "id:count" per slot, "-" for an empty one.
std::string slots(const Army& army) {
    std::string out;
    for (int i = 0; i < Army::kSlots; ++i) {
        // An empty slot comes back null and is shown as "-", so the tests can see where the gaps
        // are; toText() leaves them out.
        CountedRef<Squad> squad = army.squad(i);
        out += (i ? " " : "") + (squad ? squad->unit().id + ":" + std::to_string(squad->count()) : "-");
    }
    return out;
}

// Building and parsing in one expression lets BadTextsAreFatal hand the whole of it to
// EXPECT_FATAL.
CountedRef<Army> parsed(const std::string& text) {
    CountedRef<Army> army = makeRef<Army>();
    army->parse(text);
    return army;
}

class ArmyTable : public ArmyTest {
protected:
    void SetUp() override { loadRoster(); }
};

TEST_F(ArmyTable, TextParsesAndPrints) {
    struct Case {
        const char* text;
        const char* slots;
        const char* printed;
    };
    // A count that is missing, zero, negative or not a number becomes 1. Leading blanks and
    // trailing letters are passed over, so " 7x" gives 7, and a number too large stops at
    // 2147483647. A comma at the very end adds no squad.
    const Case cases[] = {
        {"Archers:2,Peasants:20", "Archers:2 Peasants:20 - - -", "Archers:2,Peasants:20"},
        {"Peasants", "Peasants:1 - - - -", "Peasants:1"},
        {"Peasants:0", "Peasants:1 - - - -", "Peasants:1"},
        {"Peasants:-3", "Peasants:1 - - - -", "Peasants:1"},
        {"Peasants:many", "Peasants:1 - - - -", "Peasants:1"},
        {"Peasants: 7x", "Peasants:7 - - - -", "Peasants:7"},
        {"Peasants:99999999999", "Peasants:2147483647 - - - -", "Peasants:2147483647"},
        // Equal units stay apart, slot for slot.
        {"Peasants:5,Peasants:3", "Peasants:5 Peasants:3 - - -", "Peasants:5,Peasants:3"},
        {"", "- - - - -", ""},
        {"Wights:4,", "Wights:4 - - - -", "Wights:4"},
        {"Peasants:1,Archers:2,Wights:3,Leeches:4,Demons:5",
         "Peasants:1 Archers:2 Wights:3 Leeches:4 Demons:5",
         "Peasants:1,Archers:2,Wights:3,Leeches:4,Demons:5"},
    };
    for (const Case& c : cases) {
        CountedRef<Army> army = parsed(c.text);
        EXPECT_EQ(slots(*army), c.slots) << c.text;
        EXPECT_EQ(army->toText(), c.printed) << c.text;
    }
}

TEST_F(ArmyTable, BadTextsAreFatal) {
    // An empty entry is fatal unless it is what follows the last comma, so "," fails on the empty
    // name before it. Unlike counts, names are not trimmed: a blank on either side makes an
    // unknown unit.
    const std::pair<const char*, const char*> cases[] = {
        {"Peasants:1,Archers:2,Wights:3,Leeches:4,Demons:5,Peasants:6", "Too many squads in army"},
        {"Peasants:2,,Archers:1", "Invalid Unit ID: <>"},
        {",", "Invalid Unit ID: <>"},
        {":5", "Invalid Unit ID: <>"},
        {"Peasants ", "Invalid Unit ID: <Peasants >"},
        {" Peasants:1", "Invalid Unit ID: < Peasants>"},
        // Split at the last ':' only.
        {"Peasants:1:2", "Invalid Unit ID: <Peasants:1>"},
        {"Wanderer:3", "Invalid Unit ID: <Wanderer>"},
    };
    for (const auto& [text, fatal] : cases)
        EXPECT_FATAL(parsed(text), fatal);
}

TEST_F(ArmyTable, AddMergeAndLookups) {
    CountedRef<Army> army = parsed("Peasants:5,Archers:2,Peasants:3");
    EXPECT_EQ(army->squadCount(), 3);
    EXPECT_EQ(army->unitCount("Peasants"), 8);
    // With two squads of peasants the lookup gives the first, while unitCount() adds both: 5 + 3 =
    // 8.
    EXPECT_EQ(army->findByUnit("Peasants"), army->squad(0));
    EXPECT_EQ(army->findByUnit("Wights"), nullptr);
    EXPECT_EQ(army->indexOf(army->squad(2).get()), 2);
    // Same unit and count as slot 0, yet not found: indexOf() goes by the squad object and not by
    // what it holds.
    CountedRef<Squad> stranger = makeRef<Squad>(5, findDefUnit("Peasants"));
    EXPECT_EQ(army->indexOf(stranger.get()), -1);
    EXPECT_EQ(army->indexOf(nullptr), -1);
    EXPECT_EQ(army->squad(-1), nullptr);
    EXPECT_EQ(army->squad(5), nullptr);

    // merge() adds to the first squad of that unit, here 2 + 10 = 12, and takes a free slot only
    // if there is none. add() always takes a new slot.
    army->merge(makeRef<Squad>(10, findDefUnit("Archers")));
    army->merge(makeRef<Squad>(4, findDefUnit("Wights")));
    army->add(makeRef<Squad>(1, findDefUnit("Leeches")));
    EXPECT_EQ(slots(*army), "Peasants:5 Archers:12 Peasants:3 Wights:4 Leeches:1");
    EXPECT_TRUE(army->isFull());
    EXPECT_TRUE(army->canTake("Wights"));
    EXPECT_FALSE(army->canTake("Demons"));
    // A full army still merges a unit it has, and refuses a new one.
    army->merge(makeRef<Squad>(6, findDefUnit("Peasants")));
    EXPECT_EQ(slots(*army), "Peasants:11 Archers:12 Peasants:3 Wights:4 Leeches:1");
    EXPECT_FATAL(army->merge(makeRef<Squad>(1, findDefUnit("Demons"))), "Too many squads in army");
    // The army has peasants, but add() doesn't look for them, so a full army refuses even a unit
    // it already holds.
    EXPECT_FATAL(army->add(makeRef<Squad>(1, findDefUnit("Peasants"))), "Too many squads in army");
    army->clear();
    EXPECT_EQ(slots(*army), "- - - - -");
}

TEST_F(ArmyTable, RemovalShiftsTheLaterSquadsDown) {
    CountedRef<Army> army = parsed("Peasants:5,Archers:2,Wights:3,Leeches:4");
    CountedRef<Squad> kept = army->squad(2);
    army->removeSquad(1);
    EXPECT_EQ(slots(*army), "Peasants:5 Wights:3 Leeches:4 - -");
    // The squad object itself moves down a slot, so a reference held from before stays good while
    // its index changes.
    EXPECT_EQ(army->squad(1), kept);
    // A slot out of range and an empty one are both ignored without an error.
    army->removeSquad(9);
    army->removeSquad(4);
    EXPECT_EQ(slots(*army), "Peasants:5 Wights:3 Leeches:4 - -");

    CountedRef<Army> counts = parsed("Peasants:5,Archers:1,Wights:7,Leeches:1,Demons:2");
    counts->squad(1)->addCount(-1);
    // The call returns 1 although nobody is left in the squad. A squad at zero keeps its slot
    // until removeEmptySquads(), which is why index 3 still means the leeches after slot 1 was
    // emptied.
    EXPECT_EQ(counts->squad(3)->addCount(-1), 1);
    counts->removeEmptySquads();
    EXPECT_EQ(slots(*counts), "Peasants:5 Wights:7 Demons:2 - -");
    // Slots filled after a removal go into the first gap.
    counts->add(makeRef<Squad>(9, findDefUnit("Archers")));
    EXPECT_EQ(counts->toText(), "Peasants:5,Wights:7,Demons:2,Archers:9");
}

TEST_F(ArmyTable, SquadFiguresInSixtyFourBits) {
    ScopedLanguage language(u"[000]\nk\n[Archers]\nBowmen\n");
    CountedRef<Army> army = parsed("Archers:1000000,Demons:3");
    CountedRef<Squad> archers = army->squad(0);
    EXPECT_EQ(archers->name(), u"Bowmen");
    // The language entry "000" supplies the suffix for thousands. A million archers at 10 hit
    // points each make 10000k, while small figures such as 15-36 below stay whole.
    EXPECT_EQ(archers->hitPointsText(), u"10000k");
    EXPECT_EQ(archers->damageText(), u"1000k-3000k");
    EXPECT_EQ(army->squad(1)->damageText(), u"15-36");
    EXPECT_EQ(army->squad(1)->weeklyPay(), 90);
    CountedRef<Squad> horde = makeRef<Squad>(2147483647, findDefUnit("Demons"));
    // 2147483647 demons at 40 hit points make 85899345880, and the thousands are cut off, not
    // rounded up.
    EXPECT_EQ(horde->hitPointsText(), u"85899345k");
    EXPECT_EQ(horde->weeklyPay(), 64424509410);
    setLeadershipProvider([]() -> std::int64_t { return 2147483647; });
    // What the horde needs is more than 2147483647, so count times lead has to be worked out in
    // more than 32 bits to come out above the leadership.
    EXPECT_TRUE(horde->isOutOfControl());
    horde->setUnit("Peasants");
    EXPECT_EQ(horde->unit().id, "Peasants");
    EXPECT_EQ(horde->count(), 2147483647);
    EXPECT_FATAL(horde->setUnit("Nobody"), "Invalid Unit ID: <Nobody>");
}

// The provider lambdas capture nothing and read this at each call, so a test can change the
// leadership without a capture.
std::int64_t g_leadership = 0;

// Morale is judged from each squad's own side and needn't be mutual: leeches make archers Low
// while the leeches themselves are High. Low is looked for first, so wights that are High beside
// leeches alone become Low once peasants join them.
TEST_F(ArmyTable, Morale) {
    ScopedLanguage language(u"[Norm]\nSteady\n");
    // Large enough that no squad in the table is out of control, which would hide its morale.
    g_leadership = 1000000;
    setLeadershipProvider([] { return g_leadership; });
    struct Case {
        const char* army;
        const char* morale;
    };
    // One letter per slot: L low, N norm, H high, O out of control, - empty.
    const Case cases[] = {
        // No HighMorale entry: never High, even alone.
        {"Peasants:1", "N----"},
        // High alone: the unit's HighMorale groups hold itself.
        {"Wights:1", "H----"},
        {"Archers:1", "H----"},
        {"Archers:1,Peasants:5", "HN---"},
        // Any squad in the unit's Low set makes it Low at once, high company or not.
        {"Archers:1,Leeches:2", "LH---"},
        {"Leeches:2,Archers:1", "HL---"},
        {"Wights:2,Leeches:1,Peasants:3", "LHN--"},
        {"Wights:2,Leeches:1", "HH---"},
        {"Wights:1,Demons:1", "HN---"},
    };
    for (const Case& c : cases) {
        CountedRef<Army> army = parsed(c.army);
        std::string morale;
        // The letters are picked by the morale's value, so their order must follow the constants:
        // low 0, norm 1, high 2, out of control 3.
        for (int i = 0; i < Army::kSlots; ++i)
            morale += "LNHO"[army->morale(i)];
        // An empty slot answers as Norm, as the last check of this test shows, so its letter has
        // to be overwritten. Squads fill the slots from the front, so the empty ones begin at
        // squadCount().
        for (int i = army->squadCount(); i < Army::kSlots; ++i)
            morale[size_t(i)] = '-';
        EXPECT_EQ(morale, c.morale) << c.army;
    }
    CountedRef<Army> army = parsed("Peasants:1");
    EXPECT_EQ(army->moraleText(0), u"Steady");
    EXPECT_EQ(army->moraleText(4), u"Steady");
}

TEST_F(ArmyTable, OwnUnitInItsLowSetIsAlwaysLow) {
    // Loads the roster again with the same group in both of the peasants' sets, so the result
    // shows which one wins. A squad counts as its own company, and so even peasants alone are Low.
    loadRoster("Army.Units.Peasants.LowMorale = \"Kin\"\nArmy.Units.Peasants.HighMorale = \"Kin\"");
    setLeadershipProvider([]() -> std::int64_t { return 1000; });
    EXPECT_EQ(parsed("Peasants:3")->morale(0), kMoraleLow);
    EXPECT_EQ(parsed("Wights:1,Peasants:3")->morale(1), kMoraleLow);
}

TEST_F(ArmyTable, OutOfControlWhenCountTimesLeadExceedsLeadership) {
    ScopedLanguage language(u"[Out of control]\nWild\n");
    // Ten archers need 50 (Lead 5); peasants without Lead need their Hit, 2 each.
    CountedRef<Army> army = parsed("Archers:10,Peasants:20");
    // At 49 the archers' need of 50 isn't met, but the peasants' 20 times 2 = 40 is. At 50 the
    // archers obey too, since an exact match is enough. At 0 neither does.
    const std::pair<std::int64_t, const char*> cases[] = {{49, "ON"}, {50, "HN"}, {0, "OO"}};
    for (const auto& [leadership, morale] : cases) {
        g_leadership = leadership;
        setLeadershipProvider([] { return g_leadership; });
        std::string got = {"LNHO"[army->morale(0)], "LNHO"[army->morale(1)]};
        EXPECT_EQ(got, morale) << leadership;
    }
    EXPECT_EQ(army->moraleText(0), u"Wild");
    // Without a hero's leadership every squad is out of control.
    setLeadershipProvider(nullptr);
    EXPECT_EQ(army->morale(1), kMoraleOutOfControl);
    // 49 divided by a lead of 5, rounded down to whole archers.
    EXPECT_EQ(army->squad(0)->unit().controllable(49), 9);
}

NarrowString g_week;

TEST_F(ArmyTable, GhostsBecomePeasantsOnlyInAPeasantsWeek) {
    // The name must match exactly, including its capital letter: "peasants" changes nothing, and
    // neither does the week of the wights themselves.
    const char* weeks[] = {"", "Archers", "Wights", "peasants", "Peasants"};
    for (const char* week : weeks) {
        g_week = week;
        setUnitOfWeekProvider([] { return g_week; });
        // Two squads of wights, to show that both are converted and stay apart as 7 and 1 instead
        // of merging into 8.
        CountedRef<Army> army = parsed("Wights:7,Leeches:2,Wights:1");
        CountedRef<Squad> held = army->squad(0);
        army->convertGhostsToPeasants();
        bool peasantsWeek = g_week == "Peasants";
        EXPECT_EQ(army->toText(),
                  peasantsWeek ? "Peasants:7,Leeches:2,Peasants:1" : "Wights:7,Leeches:2,Wights:1")
            << week;
        // The squad itself changes, so everyone who holds it sees the peasants.
        EXPECT_EQ(held->unit().id, peasantsWeek ? "Peasants" : "Wights");
    }
    // With no provider there is no unit of the week, and the army is left as it was.
    setUnitOfWeekProvider(nullptr);
    CountedRef<Army> army = parsed("Wights:7");
    army->convertGhostsToPeasants();
    EXPECT_EQ(army->toText(), "Wights:7");
}

} // namespace
