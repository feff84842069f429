// Castles in play: who holds them after each event (loading, sieges won, week ends, an escaping
// villain) with their garrisons, flags, the hero's castle count and the villains; their texts.
#include "game/world/CastleObj.h"

#include <functional>

#include "tests/support/FatalCatcher.h"
#include "tests/world/CastleWorld.h"
#include "tests/world/LanguageText.h"

namespace {

// What a won siege leaves: the hero stood at the gates, the battle killed the whole garrison.
void winSiege(const CountedRef<CastleObj>& castle) {
    castle->visit();
    // A villain and his castle share one army object, so this empties his army too. The garrison
    // may also be missing altogether.
    if (castle->garrison())
        castle->garrison()->clear();
    castle->onSiegeWon();
}

using CastleTableTest = CastleWorldTest;

TEST_F(CastleTableTest, OwnerGarrisonFlagsCountAndVillainAfterEachEvent) {
    // The castle text gives owner, garrison and flags; the villain text gives castle, a mark if
    // located, and army. A dash means none, while "(empty)" is an army object without squads.
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* castleId;
        std::string castle;
        int castles;
        int villainNumber; // 0: no villain looked at
        std::string villain;
    };
    const Case cases[] = {
        {"loaded", [] {}, "Ash", "Mon Wights:3 flags=0", 0, 0, ""},
        {"placed villains share their castles' garrisons",
         [&] {
             distribute({0, 0});
         },
         "Birch", "Vil:7 Demons:1 flags=0", 0, 1, "Ash Leeches:2,Archers:10"},
        {"siege won over monsters", [] { winSiege(castle("Ash")); }, "Ash", "My (empty) flags=3", 1, 0, ""},
        {"siege won over a villain with his contract",
         [&] {
             // With the contract he is captured: he loses castle and army and is marked as
             // located. The castle is left without an army object, unlike the "(empty)" after a
             // siege over monsters.
             distribute({0, 0});
             hero().setContract(1);
             winSiege(castle("Ash"));
         },
         "Ash", "My - flags=3", 1, 1, "- located -"},
        {"siege won over a villain without his contract: he escapes, never to the castle he lost",
         [&] {
             // The third draw is the escape. Ash is barred as the castle just lost and Birch
             // belongs to villain 7, so Cedar and Dale remain and index 1 is Dale.
             distribute({0, 0, 1});
             hero().setContract(7);
             winSiege(castle("Ash"));
         },
         "Ash", "My (empty) flags=3", 1, 1, "Dale Peasants:20"},
        {"an escaped villain gathers twenty peasants in an empty castle",
         [&] {
             distribute({0, 0, 1});
             winSiege(castle("Ash"));
         },
         "Dale", "Vil:1 Peasants:20 flags=0", 1, 1, "Dale Peasants:20"},
        {"week end: monsters keep a defended castle", [] { castle("Ash")->onNewWeek(); }, "Ash",
         "Mon Wights:3 flags=0", 0, 0, ""},
        {"week end: a monster castle drawn empty falls back without touching the count",
         [] {
             // The count of 2 has nothing to do with Dale, which is the monsters', so it must
             // still be 2 after the week ends.
             hero().addCastles(2);
             castle("Dale")->visit();
             castle("Dale")->onNewWeek();
         },
         "Dale", "Mon (empty) flags=0", 2, 0, ""},
        {"week end: the player's castle without a garrison falls back to monsters",
         [] {
             // The siege leaves no squads, so the castle falls back with the Wights:3 it was
             // loaded with, and the count goes from 1 to 0.
             winSiege(castle("Ash"));
             castle("Ash")->onNewWeek();
         },
         "Ash", "Mon Wights:3 flags=0", 0, 0, ""},
        {"week end: the player's garrisoned castle stays",
         [] {
             winSiege(castle("Ash"));
             castle("Ash")->garrison()->parse("Archers:5");
             castle("Ash")->onNewWeek();
         },
         "Ash", "My Archers:5 flags=3", 1, 0, ""},
        {"week end: a castle of the player's never brings the count below 0",
         [] {
             winSiege(castle("Ash"));
             // The count is already at its floor of 0 when the castle is lost, and the loss must
             // not take it to -1.
             hero().addCastles(-5);
             castle("Ash")->onNewWeek();
         },
         "Ash", "Mon Wights:3 flags=0", 0, 0, ""},
        {"week end: a villain's castle without squads falls back, and he holds it no more",
         [&] {
             distribute({0, 0});
             // This is the villain's army as well. He loses the castle but keeps the army object,
             // hence "- (empty)" and not a second dash.
             castle("Ash")->garrison()->clear();
             castle("Ash")->onNewWeek();
         },
         "Ash", "Mon Wights:3 flags=0", 0, 1, "- (empty)"},
        {"an escaping villain takes the player's castle with its garrison",
         [&] {
             // Villain 1 takes Birch, the second of three, and villain 7 takes Cedar, the second
             // of Ash and Cedar. When Birch falls, Ash and Dale are open, as the player's castles
             // count as free, and index 0 is Ash. Two castles won and one lost leave a count of 1,
             // and the flags drop from 3 to 1.
             distribute({1, 1, 0});
             winSiege(castle("Ash"));
             castle("Ash")->garrison()->parse("Archers:5");
             winSiege(castle("Birch"));
         },
         "Ash", "Vil:1 Archers:5 flags=1", 1, 1, "Ash Archers:5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is loaded anew for each case, so the events look castles up by id when they
        // run and hold no references from an earlier world.
        loadCastleWorld();
        c.run();
        CountedRef<CastleObj> subject = castle(c.castleId);
        ASSERT_TRUE(subject);
        EXPECT_EQ(describeCastle(*subject), c.castle);
        EXPECT_EQ(hero().castleCount(), c.castles);
        if (c.villainNumber) {
            CountedRef<Villain> v = villain(c.villainNumber);
            EXPECT_EQ(describeVillain(*v), c.villain);
            // A villain without a castle gives null here and the check is skipped. For the others
            // equal squads are not enough: it must be the same object, or losses on one side would
            // not reach the other.
            if (CountedRef<CastleObj> held = castle(v->castleId().c_str())) {
                EXPECT_EQ(held->garrison(), v->army()) << "one army object for villain and castle";
            }
        }
    }
}

TEST_F(CastleTableTest, TheCaptureRecordsTheVillainPaysHisRewardOnceAndEndsTheContract) {
    distribute({0, 0});
    hero().setGold(100);
    hero().setContract(1);
    // Taken before the siege, because the capture lowers it by one.
    const int needed = hero().villainsNeeded();
    CountedRef<CastleObj> ash = castle("Ash");
    // Called only to show that asking for the report pays nothing; the reward comes with the won
    // siege, 100 + 500 = 600.
    ash->victoryText(u"Victory!");
    EXPECT_EQ(hero().gold(), 100) << "the report only tells";
    winSiege(ash);
    EXPECT_EQ(hero().gold(), 600);
    // -1 stands for no contract.
    EXPECT_EQ(hero().contract(), -1);
    ASSERT_EQ(hero().capturedVillainCount(), 1);
    EXPECT_EQ(hero().capturedVillain(0), 1);
    EXPECT_EQ(hero().villainsNeeded(), needed - 1);
    EXPECT_FALSE(villain(1)->hasArmy());
    // The castle is the player's now: besieging it again is no more a villain's siege.
    EXPECT_EQ(ash->owner()->tag(), "My");
    EXPECT_EQ(ash->victoryText(u"Victory!"), u"Victory!");
}

TEST_F(CastleTableTest, TheVillainsDrawAmongTheFreeCastlesOnly) {
    distribute({2, 1, 0});
    // Villain 1 chooses among A's three castles, villain 7 among the two left; villain 1 escapes
    // from Cedar to one of the free castles of the world: Ash or Dale.
    EXPECT_EQ(villain(1)->castleId(), "Cedar");
    EXPECT_EQ(villain(7)->castleId(), "Birch");
    winSiege(castle("Cedar"));
    // The recorded numbers are how many castles each draw could choose from. Had the escape
    // offered Cedar again, or Birch, the last would be more than 2.
    EXPECT_EQ(ScriptedDraws::choices(), (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(villain(1)->castleId(), "Ash");
}

TEST_F(CastleTableTest, AStrandedVillainKeepsWhatTheSiegeLeftHim) {
    // Two villains more, so that every castle is a villain's.
    loadCastleWorld("Villains {\n 2 { Reward = 1 Army = \"Peasants:1\" Continent = \"A\" }\n"
                    " 3 { Reward = 1 Army = \"Peasants:1\" Continent = \"B\" }\n}\n");
    distribute({0, 0, 0, 0});
    // The four villains hold all four castles, so once Ash is lost there is nowhere to go. He gets
    // no new peasants and keeps his emptied army.
    winSiege(castle("Ash"));
    EXPECT_EQ(describeVillain(*villain(1)), "- (empty)") << "no castle left: not at large, not captured";
    EXPECT_EQ(hero().capturedVillainCount(), 0);
}

TEST_F(CastleTableTest, TooFewCastlesForTheVillainsOfAContinent) {
    // Continent B has one castle, Dale, and two villains are assigned to it.
    loadCastleWorld("Villains {\n 2 { Reward = 1 Army = \"Peasants:1\" Continent = \"B\" }\n"
                    " 3 { Reward = 1 Army = \"Peasants:1\" Continent = \"B\" }\n}\n");
    EXPECT_FATAL(distribute({}), "Not enought castles for Villains in B");
    loadCastleWorld("Villains { 2 { Reward = 1 Army = \"Peasants:1\" Continent = \"Z\" } }\n");
    EXPECT_FATAL(distribute({}), "Invalid Continent ID: Z");
    // A villain without the Continent key is reported by the name of his definition, before any
    // castle is looked for.
    loadCastleWorld("Villains { 2 { Reward = 1 Army = \"Peasants:1\" } }\n");
    EXPECT_FATAL(distribute({}), "Not found ID <Continent> in Villain2");
}

TEST_F(CastleTableTest, TheFootprintColourAndHolderTexts) {
    ScopedLanguage language(u"[Various groups of monsters]\nMonsters\n[Your]\nYours\n[Villain1]\nMorv\n");
    CountedRef<CastleObj> ash = castle("Ash");
    // The castle stands at (10, 10) and covers columns 9 to 11 and rows 10 to 11: one cell to
    // either side and one row down, none above.
    for (Point cell : {Point{9, 10}, Point{11, 11}, Point{10, 10}})
        EXPECT_TRUE(ash->occupies(cell));
    for (Point cell : {Point{8, 10}, Point{12, 10}, Point{10, 9}, Point{10, 12}})
        EXPECT_FALSE(ash->occupies(cell));
    EXPECT_EQ(ash->overviewColor(), 0xFFFF0000u);
    EXPECT_EQ(ash->garrisonText(), u"Monsters");
    distribute({0, 0});
    // The villain already holds Ash here, but the text goes on naming monsters until the visit.
    EXPECT_EQ(ash->garrisonText(), u"Monsters") << "whose garrison it is shows once it has been seen";
    ash->visit();
    EXPECT_EQ(ash->garrisonText(), u"Morv");
    winSiege(ash);
    EXPECT_EQ(ash->garrisonText(), u"Yours");
    EXPECT_EQ(ash->overviewColor(), 0xFF000080u);
    // The picture follows the owner: one for the player, one by number for a villain, and for
    // monsters one that depends on where the hero is.
    EXPECT_EQ(ash->portrait(), "Img\\Main\\cav.Layer 1");
    EXPECT_EQ(castle("Birch")->portrait(), "Img\\Villains\\7.0");
    EXPECT_EQ(castle("Dale")->portrait(), "Img\\Army\\Armies.Layer 1")
        << "the picture of the hero's continent";
}

TEST_F(CastleTableTest, TheDescriptionNamesTheRulerAndTheSquadsBySize) {
    ScopedLanguage language(u"[Castle <CASTLE> is under no ones's rule.]\n<CASTLE> is free.\n"
                            u"[Castle <CASTLE> is under <NAME>'s rule.]\n<NAME> rules <CASTLE>.\n"
                            u"[Castle <CASTLE> is under your rule.]\n<CASTLE> is yours.\n"
                            u"[Ash]\nAshford\n[Villain1]\nMorv\n");
    CountedRef<CastleObj> ash = castle("Ash");
    // Reading the text is not neutral: it lists the garrison and so marks it as known, which the
    // next line checks. Under a villain it also marks him as located.
    EXPECT_EQ(ash->infoText(), u"Ashford is free.\n - A few Wights");
    EXPECT_EQ(ash->flags(), kCastleGarrisonKnown);
    distribute({0, 0});
    EXPECT_FALSE(villain(1)->isLocated());
    // Sizes are told in words, so 2 leeches are "A few" and 10 archers "Some".
    EXPECT_EQ(ash->infoText(), u"Morv rules Ashford.\n - A few Leeches\n - Some Archers");
    EXPECT_TRUE(villain(1)->isLocated()) << "reading who rules the castle finds him";
    winSiege(ash);
    // The siege left no squads, so no lines follow the ruler.
    EXPECT_EQ(ash->infoText(), u"Ashford is yours.");
    // A castle may have no owner object, and its text is then the same as under monsters.
    ash->setOwner(nullptr);
    EXPECT_EQ(ash->infoText(), u"Ashford is free.");
}

TEST_F(CastleTableTest, TheVictoryReportWithAndWithoutTheContract) {
    ScopedLanguage language(u"[Villain1]\nMorv\n[and the capture of <VILLAIN>]\nand <VILLAIN> caught\n"
                            u"[You receive <N> gold as bounty]\n<N> gold for you\n"
                            u"[...and a piece of map to the stolen scepter]\nand a map piece\n"
                            u"[You did not have the proper contract]\nbut no contract\n");
    distribute({0, 0});
    CountedRef<CastleObj> ash = castle("Ash");
    // Cedar is held by monsters, so the text comes back unchanged.
    EXPECT_EQ(castle("Cedar")->victoryText(u"Won."), u"Won.");
    EXPECT_EQ(ash->victoryText(u"Won."), u"Won. and Morv caught\nbut no contract");
    // No siege is won between the two reports, so the villain still holds Ash and only the
    // contract differs. It replaces the closing remark with the reward of 500 and the piece of
    // map.
    hero().setContract(1);
    EXPECT_EQ(ash->victoryText(u"Won."), u"Won. and Morv caught\n500 gold for you\nand a map piece");
}

} // namespace
