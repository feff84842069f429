// The spells: the static list, loading "Spells" with its fatal cases, lookups, random spells, the
// spread of spells over towns and the spell book.
#include "game/world/SpellSystem.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/ConfigParser.h"
#include "game/world/GameForm.h"
#include "game/world/SpellContainer.h"
#include "game/world/SpellKinds.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/LanguageText.h"

namespace {

// Three combat spells (one at Index 2, leaving 1 empty) and two adventure spells.
constexpr char kSpells[] = R"(
Spells {
  Combat {
    FireballSpell { Index = 0 Cost = 500 Value = 25 }
    LightningSpell { Index = 2 Cost = 300 Value = 15 }
    TeleportSpell { Index = 3 Cost = 250 Value = 1 }
  }
  Adventure {
    TimeStopSpell { Index = 1 Cost = 300 Value = 5 }
    RaiseControlSpell { Index = 0 Cost = 700 }
  }
}
)";

// "Spells" with the two categories' entries, each entry a line of its own (a block ends its line).
NarrowString spellsText(const NarrowString& combat, const NarrowString& adventure) {
    // An empty argument still leaves its category block in place, just with no entries. Tests use
    // this for a world with nothing configured, because leaving the block out altogether is fatal
    // in load().
    return "Spells {\nCombat {\n" + combat + "\n}\nAdventure {\n" + adventure + "\n}\n}\n";
}

// The spell system, the root dispatcher and the current game form are shared by the whole process,
// so each test must leave all three empty for the next one. Tests that only look at the static
// list need no load at all.
class SpellTest : public ::testing::Test {
protected:
    // The framework calls this even when an ASSERT ended the test early, so half-loaded state does
    // not reach the next test.
    void TearDown() override {
        SpellSystem::instance().clear();
        releaseRootDispatcher();
        GameForm::setCurrent(nullptr);
    }

    // The order matters: load() takes no argument and reads what parseConfig has put under the
    // root dispatcher. A test may call this several times, and each call makes a new root first.
    static void loadSpells(const NarrowString& text) {
        RootDispatcher& root = createRootDispatcher();
        ReadBuffer buffer = bufferFromText(text);
        parseConfig(&root, buffer);
        SpellSystem::instance().load();
    }
    static SpellSystem& spells() { return SpellSystem::instance(); }
};

// Nothing is loaded here: the fourteen spells are in the list before any configuration is read.
TEST_F(SpellTest, FourteenSpellsEnterTheListInTheirOrder) {
    const char* ids[] = {"BridgeSpell",     "TimeStopSpell",    "FindVillainSpell",  "TownGateSpell",
                         "CastleGateSpell", "InstantArmySpell", "RaiseControlSpell", "CloneSpell",
                         "FireballSpell",   "LightningSpell",   "FreezeSpell",       "TeleportSpell",
                         "ResurrectSpell",  "TurnUndeadSpell"};
    std::vector<NarrowString> walked;
    for (SpellBase* spell = firstSpell(); spell; spell = spell->next())
        walked.push_back(spell->id());
    // The head is the spell built last.
    ASSERT_EQ(walked.size(), 14u);
    // The walk runs from the last built to the first, so the index is mirrored: i = 0 compares
    // walked[13] with BridgeSpell, and i = 13 compares walked[0] with TurnUndeadSpell.
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(walked[13 - i], ids[i]);
    // The static lookup takes names literally and answers an unknown one with null, unlike find(),
    // which maps this spelling to LightningSpell and is fatal on unknown names.
    EXPECT_EQ(findStaticSpell("LightingSpell"), nullptr);
}

TEST_F(SpellTest, CategoriesCostsValuesAndTheListInLoadingOrder) {
    loadSpells(kSpells);
    // The count is the highest Index plus one, not the number of entries: three spells at 0, 2 and
    // 3 give 4, and position 1 is a hole that reads as null. Callers walking the positions must
    // expect nulls.
    EXPECT_EQ(spells().categoryCount(SpellCategory::Combat), 4);
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, 0)->id(), "FireballSpell");
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, 1), nullptr);
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, 2)->id(), "LightningSpell");
    // Positions past either end also give null instead of a fatal error.
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, 4), nullptr);
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, -1), nullptr);
    EXPECT_EQ(spells().categoryCount(SpellCategory::Adventure), 2);
    EXPECT_EQ(spells().spellAt(SpellCategory::Adventure, 1)->id(), "TimeStopSpell");

    // Combat first, then adventure, each in name order.
    const char* order[] = {"FireballSpell", "LightningSpell", "TeleportSpell", "RaiseControlSpell",
                           "TimeStopSpell"};
    // An ASSERT, so that the loop below does not index past a list that came out short.
    // TimeStopSpell stands before RaiseControlSpell in the text but after it here, so the order of
    // the text does not count.
    ASSERT_EQ(spells().spellCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(spells().spell(i).id(), order[i]);

    EXPECT_EQ(spells().find("FireballSpell").cost(), 500);
    EXPECT_EQ(static_cast<ValueSpell&>(spells().find("FireballSpell")).value(), 25);
    EXPECT_EQ(static_cast<ValueSpell&>(spells().find("TimeStopSpell")).value(), 5);
    // RaiseControlSpell has no Value in kSpells and gets 10. It is the exception: a Value missing
    // from FireballSpell is fatal. The casts are unchecked, so each must name the spell's real
    // class.
    EXPECT_EQ(static_cast<RaiseControlSpell&>(spells().find("RaiseControlSpell")).value(), 10);
    // A spell that is not configured stays reachable through the static list, with a cost of 0.
    EXPECT_EQ(findStaticSpell("CloneSpell")->cost(), 0);
}

TEST_F(SpellTest, TheMisspeltLightningFindsTheLightningButOnlyInLookups) {
    loadSpells(kSpells);
    // The addresses are compared: both names must lead to the very same spell object.
    EXPECT_EQ(&spells().find("LightingSpell"), &spells().find("LightningSpell"));
    for (int i = 0; i < spells().spellCount(); ++i)
        EXPECT_NE(spells().spell(i).id(), "LightingSpell");
    // CloneSpell exists in the static list but has no entry in kSpells, and find() knows only
    // configured spells.
    EXPECT_FATAL(spells().find("CloneSpell"), "Invalid spell id=CloneSpell");
    // Names are case-sensitive.
    EXPECT_FATAL(spells().find("fireballspell"), "Invalid spell id=fireballspell");
}

TEST_F(SpellTest, ALaterSpellAtTheSameIndexTakesThePositionAndARaiseValueIsRead) {
    loadSpells(spellsText("CloneSpell { Index = 0 Cost = 1 Value = 2 }\n"
                          "FreezeSpell { Index = 0 Cost = 1 Value = 2 }",
                          "RaiseControlSpell { Index = 0 Cost = 1 Value = 40 }"));
    // Both combat spells ask for position 0, so there is one position, and FreezeSpell replaces
    // CloneSpell in it. The replaced spell is not lost: it still counts in the list, which holds 2
    // combat and 1 adventure spells.
    EXPECT_EQ(spells().categoryCount(SpellCategory::Combat), 1);
    EXPECT_EQ(spells().spellAt(SpellCategory::Combat, 0)->id(), "FreezeSpell");
    EXPECT_EQ(spells().spellCount(), 3);
    EXPECT_EQ(static_cast<RaiseControlSpell&>(spells().find("RaiseControlSpell")).value(), 40);
    // A new load starts from nothing: the raise goes back to its default, the old prices are gone.
    loadSpells(spellsText("", "RaiseControlSpell { Index = 0 Cost = 1 }"));
    EXPECT_EQ(static_cast<RaiseControlSpell&>(spells().find("RaiseControlSpell")).value(), 10);
    EXPECT_EQ(findStaticSpell("FreezeSpell")->cost(), 0);
    EXPECT_EQ(spells().categoryCount(SpellCategory::Combat), 0);
}

// Each case breaks one thing in an otherwise valid text, so the expected message shows which check
// caught it.
TEST_F(SpellTest, BadConfigurationsAreFatalNamingTheSpellSystem) {
    struct Case {
        NarrowString text;
        const char* fatal;
    };
    const NarrowString fireball = "FireballSpell { Index = 0 Cost = 1 Value = 1 }";
    // A name with the wrong kind of content counts as not found, as with Combat = 1 or
    // FireballSpell = 3. A quoted number is found but is no number. Index must lie in 0 to 9, so
    // 10 and -1 fail alike. The spelling LightingSpell, good in lookups, is refused as an entry.
    // The last case puts one spell in both categories.
    const Case cases[] = {
        {"Other {\n}", "Not found ID <Spells> in Spell System"},
        {"Spells {\nAdventure {\n}\n}", "Not found ID <Combat> in Spell System"},
        {"Spells {\nCombat {\n}\n}", "Not found ID <Adventure> in Spell System"},
        {"Spells {\nCombat = 1\nAdventure {\n}\n}", "Not found ID <Combat> in Spell System"},
        {spellsText("FireballSpell = 3", ""), "Not found ID <FireballSpell> in Spell System"},
        {spellsText("FirebalSpell { Index = 0 Cost = 1 Value = 1 }", ""),
         "Invalid Spell ID=FirebalSpell in OV.INI"},
        {spellsText("LightingSpell { Index = 0 Cost = 1 Value = 1 }", ""),
         "Invalid Spell ID=LightingSpell in OV.INI"},
        {spellsText("FireballSpell { Cost = 1 Value = 1 }", ""), "Not found ID <Index> in Spell System"},
        {spellsText("FireballSpell { Index = 0 Value = 1 }", ""), "Not found ID <Cost> in Spell System"},
        {spellsText("FireballSpell { Index = \"0\" Cost = 1 Value = 1 }", ""),
         "Cant get value of <Index> in Spell System"},
        {spellsText("FireballSpell { Index = 10 Cost = 1 Value = 1 }", ""),
         "Cant get value of <Index> in Spell System"},
        {spellsText("FireballSpell { Index = -1 Cost = 1 Value = 1 }", ""),
         "Cant get value of <Index> in Spell System"},
        {spellsText("FireballSpell { Index = 0 Cost = 1 }", ""), "Expected Value in spell <FireballSpell>"},
        {spellsText("", "TimeStopSpell { Index = 0 Cost = 1 Value = \"5\" }"),
         "Expected Value in spell <TimeStopSpell>"},
        {spellsText(fireball, fireball), "Cant get value of <FireballSpell> in Spell System"},
    };
    for (const Case& c : cases) {
        // Prints the configuration with a failure, since all the cases share the same check.
        SCOPED_TRACE(c.text);
        // The cases run in one test without clearing in between, so each load also has to cope
        // with what the failed load before it left behind.
        EXPECT_FATAL(loadSpells(c.text), c.fatal);
    }
}

TEST_F(SpellTest, IndexNineIsTheLastPosition) {
    EXPECT_NO_FATAL(loadSpells(spellsText("CloneSpell { Index = 9 Cost = 1 Value = 1 }", "")));
    // One spell at the last position makes ten positions, nine of them null.
    EXPECT_EQ(spells().categoryCount(SpellCategory::Combat), 10);
}

TEST_F(SpellTest, RandomSpellsDrawEveryConfiguredSpellAndNoneIsFatal) {
    loadSpells(kSpells);
    // The fixed seed makes the draws repeatable. With five spells, 200 draws leave practically no
    // chance of missing one, and comparing whole sets also catches a spell that was not
    // configured.
    crt::srand(5);
    std::set<NarrowString> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(spells().randomSpell().id());
    EXPECT_EQ(drawn, (std::set<NarrowString>{"FireballSpell", "LightningSpell", "TeleportSpell",
                                             "RaiseControlSpell", "TimeStopSpell"}));
    loadSpells(spellsText("", ""));
    EXPECT_FATAL(spells().randomSpell(), "Cant get value of <Spells> in Spell System");
}

// A town of the spread: only the spell it sells.
class StandInTown : public SpellSeller {
public:
    explicit StandInTown(NarrowString spell) : m_spell(std::move(spell)) {}
    const NarrowString& soldSpell() const override { return m_spell; }
    void setSpell(const NarrowString& id) override { m_spell = id; }

private:
    NarrowString m_spell;
};

// Spreads the spells over one town per entry of `sold` and returns what each town sells
// afterwards, in the same order. A fatal error in the spread leaves before anything is returned.
std::vector<NarrowString> spreadOver(const std::vector<NarrowString>& sold) {
    std::vector<StandInTown> towns(sold.begin(), sold.end());
    std::vector<SpellSystem::Town> list;
    // The list keeps pointers into `towns`, so that vector must not grow from here on. The names
    // Town0, Town1 and so on are what a fatal message quotes.
    for (size_t i = 0; i < towns.size(); ++i)
        list.push_back({&towns[i], "Town" + std::to_string(i)});
    SpellSystem::instance().distributeSpells(list);
    std::vector<NarrowString> result;
    for (const StandInTown& town : towns)
        result.push_back(town.soldSpell());
    return result;
}

TEST_F(SpellTest, EverySpellFindsATownWhileAnotherSpellHasTwo) {
    loadSpells(spellsText("CloneSpell { Index = 0 Cost = 1 Value = 1 }\n"
                          "FreezeSpell { Index = 1 Cost = 1 Value = 1 }",
                          "BridgeSpell { Index = 0 Cost = 1 }"));
    // The list: CloneSpell, FreezeSpell, BridgeSpell.
    crt::srand(3);
    // FreezeSpell and BridgeSpell are sold nowhere, so each takes a town from CloneSpell, which
    // goes from 4 to 3 to 2. Which towns change depends on the draws, hence the counts instead of
    // a fixed order.
    std::vector<NarrowString> spread = spreadOver({"CloneSpell", "CloneSpell", "CloneSpell", "CloneSpell"});
    std::multiset<NarrowString> sold(spread.begin(), spread.end());
    EXPECT_EQ(sold.count("CloneSpell"), 2u);
    EXPECT_EQ(sold.count("FreezeSpell"), 1u);
    EXPECT_EQ(sold.count("BridgeSpell"), 1u);

    struct Case {
        std::vector<NarrowString> before;
        std::vector<NarrowString> after;
    };
    const Case cases[] = {
        // One town cannot give up its only spell.
        {{"FreezeSpell"}, {"FreezeSpell"}},
        {{}, {}},
        // Each spell sold already: nothing moves.
        {{"BridgeSpell", "FreezeSpell", "CloneSpell", "CloneSpell"},
         {"BridgeSpell", "FreezeSpell", "CloneSpell", "CloneSpell"}},
        // Freeze and Bridge sold twice each: the first of the largest groups gives its town.
        {{"FreezeSpell", "BridgeSpell", "FreezeSpell", "BridgeSpell"},
         {"CloneSpell", "BridgeSpell", "FreezeSpell", "BridgeSpell"}},
    };
    for (const Case& c : cases) {
        // Seeding again for each case keeps the draws of one case from shifting the next. In the
        // last case the 0 picks town 0 out of FreezeSpell's towns 0 and 2, and CloneSpell moves in
        // there.
        crt::srand(1); // randomInt(2) gives 0 first
        EXPECT_EQ(spreadOver(c.before), c.after);
    }
    // The spread does not accept the misspelt name that find() accepts, and it names the town at
    // fault.
    EXPECT_FATAL(spreadOver({"CloneSpell", "LightingSpell"}),
                 "Invalid spell id=<LightingSpell> in town <Town1>");
}

TEST_F(SpellTest, NoConfiguredSpellLeavesTheTownsAlone) {
    loadSpells(spellsText("", ""));
    // Nonsense would be fatal if any spell were configured. With an empty list the spread ends
    // before it checks what the towns sell.
    EXPECT_EQ(spreadOver({"Nonsense"}), std::vector<NarrowString>{"Nonsense"});
}

// Records every message that reaches the current game form.
class ListeningForm : public GameForm {
public:
    // Joins the three parts into one string, so that a test can compare a whole message at once,
    // such as "Spell FireballSpell 25".
    bool handleMessage(GuiMessage& message) override {
        heard.push_back(message.name + " " + message.textArg + " " + std::to_string(message.intArg));
        return true;
    }
    std::vector<std::string> heard;
};

TEST_F(SpellTest, TheBookCountsAddsAndRemovesWithinWhatItHolds) {
    SpellContainer book;
    book.add("FireballSpell", 3);
    book.add("TimeStopSpell", 2);
    book.add("FireballSpell", 1);
    // Adding a spell again sums up: 3 + 1 = 4. Asking for a spell the book does not hold gives 0.
    EXPECT_EQ(book.count("FireballSpell"), 4);
    EXPECT_EQ(book.count("CloneSpell"), 0);
    EXPECT_EQ(book.total(), 6);
    // Removing 5 of 2 stops at zero, so the total drops by 2 only, from 6 to 4.
    book.remove("TimeStopSpell", 5);
    EXPECT_EQ(book.count("TimeStopSpell"), 0);
    EXPECT_EQ(book.total(), 4);
    // The entry stays in the map with a count of 0, so code that walks entries() must not take an
    // entry for a spell held.
    EXPECT_EQ(book.entries().count("TimeStopSpell"), 1u);
    book.remove("TimeStopSpell", 1);
    book.remove("CloneSpell", 1);
    // A negative amount is ignored; it must not work as an addition.
    book.remove("FireballSpell", -2);
    EXPECT_EQ(book.total(), 4);
    // Removing a spell that was never held must not create an entry for it.
    EXPECT_EQ(book.entries().count("CloneSpell"), 0u);
}

TEST_F(SpellTest, CastingACombatSpellTellsTheFormAndSpendsNothing) {
    loadSpells(kSpells);
    // The test makes no call to setCurrent: making the form is enough for messages to reach it,
    // until the reset further down.
    CountedRef<ListeningForm> form = makeRef<ListeningForm>();
    SpellContainer book;
    book.add("FireballSpell", 1);
    book.add("LightningSpell", 0);
    // The result is false although the spell was called, so false does not mean that nothing
    // happened. The message carries the Value from kSpells, 25, and the count stays at 1.
    EXPECT_FALSE(book.cast("FireballSpell"));
    EXPECT_EQ(form->heard, std::vector<std::string>{"Spell FireballSpell 25"});
    EXPECT_EQ(book.count("FireballSpell"), 1);
    // None held: the spell is not called.
    EXPECT_FALSE(book.cast("LightningSpell"));
    // LightningSpell has an entry with count 0 and TeleportSpell has none; both end the same way.
    EXPECT_FALSE(book.cast("TeleportSpell"));
    EXPECT_EQ(form->heard.size(), 1u);
    EXPECT_EQ(book.total(), 1);
    // The book holds no CloneSpell either, yet this is fatal and not a plain false: the name is
    // looked up before the count can end the call.
    EXPECT_FATAL(book.cast("CloneSpell"), "Invalid spell id=CloneSpell");
    form.reset();
    // Without a current game form nothing is sent.
    EXPECT_FALSE(book.cast("FireballSpell"));
}

TEST_F(SpellTest, SpellNamesAreTranslated) {
    ScopedLanguage language(u"[FireballSpell]\nFireball\n");
    EXPECT_EQ(findStaticSpell("FireballSpell")->displayName(), u"Fireball");
    // A name without a text in the language falls back to the spell's id.
    EXPECT_EQ(findStaticSpell("CloneSpell")->displayName(), u"CloneSpell");
}

} // namespace
