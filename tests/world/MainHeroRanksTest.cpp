// A new hero from its class, promotion through the ranks, the artifact factors and the final score.
#include "game/world/MainHero.h"

#include <climits>

#include "game/world/SpellSystem.h"
#include "game/world/UnitProviders.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/HeroWorld.h"
#include "tests/world/LanguageText.h"

namespace {

// The entries differ in how their action reads: a fraction, a whole factor, a division by zero, a
// prefix with nothing usable after it, the wrong case, and a value that is no text. The tests
// below rely on these exact numbers.
const char* const kArtifacts = R"(
Artifacts {
    A3 { Action = "Leader" }
    Sword { Action = "Damage*3/2" }
    Axe { Action = "Damage*2" }
    Zero { Action = "Damage/0" }
    Shield { Action = "HitPts*5/4" }
    Plain { Action = "HitPtsX" }
    Lower { Action = "damage*9" }
    Number { Action = 7 }
}
)";

// Fixture that builds heroes from configuration text. A load replaces the text of the one before,
// so a test that loads its own and still needs the artifacts has to put kArtifacts in front again.
// newHero() without a name takes the class Warden.
class MainHeroRanks : public HeroTest {
protected:
    void SetUp() override { load(kArtifacts); }
    void loadRoster(const std::string& more) { load(more); }
};

TEST_F(MainHeroRanks, NewHeroTakesItsClassAndRankZero) {
    MainHero& hero = newHero();
    EXPECT_EQ(hero.gold(), 900);
    EXPECT_TRUE(hero.canUseSpells());
    EXPECT_EQ(hero.army()->toText(), "Peasants:20,Archers:3");
    EXPECT_EQ(hero.maxLevel(), 3);
    EXPECT_EQ(hero.level(), 0);
    EXPECT_EQ(hero.title(), "Squire");
    EXPECT_EQ(hero.leadership(), 100);
    EXPECT_EQ(hero.baseLeadership(), 100);
    EXPECT_EQ(hero.commission(), 1000);
    EXPECT_EQ(hero.spellPower(), 1);
    EXPECT_EQ(hero.maxSpells(), 2);
    EXPECT_EQ(hero.villainsNeeded(), 2);
    EXPECT_EQ(hero.instantArmyUnit(), "Peasants");
    EXPECT_EQ(hero.start(), (Point{12, 7}));
    EXPECT_EQ(hero.position(), (Point{12, 7}));
    EXPECT_EQ(hero.boatRent(), 300);
    EXPECT_EQ(hero.castleCommission(), 250);
    // Villain numbers start at 0, so no contract has to be -1.
    EXPECT_EQ(hero.contract(), -1);
    // A bit mask with one bit per continent: 1 means that only continent 0 is known.
    EXPECT_EQ(hero.knownContinents(), 1u);
    EXPECT_EQ(hero.revealedContinents(), 0u);
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    // The units obey this hero's leadership plus bonus.
    hero.raiseControl(7);
    // 100 from the class plus the 7 just raised, read through the free function and not through
    // the hero.
    EXPECT_EQ(heroLeadership(), 107);
}

// Counting stops at the first missing block: with Level0 and Level2 the answer is 0, because
// Level1 is not there. A plain value such as "Level1 = 5" is no block and ends the count as well.
// Level10 and Level11 are past the limit and change nothing.
TEST_F(MainHeroRanks, MaxLevelCountsRanksFromZeroWithoutGapsUpToNine) {
    struct Case {
        const char* levels;
        int maxLevel;
    };
    // One block a line: a closing brace leaves the rest of its line in the block it closed.
    const Case cases[] = {
        {"Level0 { }\nLevel1 { }\nLevel2 { }\nLevel3 { }", 3},
        {"Level0 { }\nLevel2 { }", 0},
        {"Level0 { }", 0},
        {"Level0 { }\nLevel1 { }\nLevel2 { }\nLevel3 { }\nLevel4 { }\nLevel5 { }\nLevel6 { }\nLevel7 { }\n"
         "Level8 { }\nLevel9 { }\nLevel10 { }\nLevel11 { }",
         9},
        {"Level0 { }\nLevel1 = 5", 0},
    };
    for (const Case& c : cases) {
        // The wrapping puts the levels under StartHero.Test, which is the class asked for on the
        // next line.
        loadRoster(NarrowString("StartHero {\nTest {\n") + c.levels + "\n}\n}");
        EXPECT_EQ(newHero("Test").maxLevel(), c.maxLevel) << c.levels;
    }
}

TEST_F(MainHeroRanks, PromotionAddsRewardsAndKeepsWhatARankDoesNotGive) {
    MainHero& hero = newHero();
    hero.captureVillain(4);
    hero.captureVillain(9);
    hero.captureVillain(1);
    // One villain beyond the two needed counts toward the next rank.
    EXPECT_EQ(hero.villainsNeeded(), -1);
    // Two were needed and three were captured, so the count is -1 and the credit passed in is 1.
    // The rewards add up: leadership 100 + 50, commission 1000 + 500, spells 2 + 1. The count is
    // then lowered by the credit, -1 - 1 = -2.
    hero.setLevel(1, -hero.villainsNeeded());
    EXPECT_EQ(hero.title(), "Warden");
    EXPECT_EQ(hero.leadership(), 150);
    EXPECT_EQ(hero.commission(), 1500);
    EXPECT_EQ(hero.maxSpells(), 3);
    EXPECT_EQ(hero.spellPower(), 1);
    // No "Villains" in the rank: the remaining count stays, less the credit.
    EXPECT_EQ(hero.villainsNeeded(), -2);

    // This rank sets a new villain count, which replaces the -2 left over. It names no title, so
    // "Warden" stays.
    hero.setLevel(2, 0);
    EXPECT_EQ(hero.title(), "Warden");
    EXPECT_EQ(hero.villainsNeeded(), 3);
    EXPECT_EQ(hero.instantArmyUnit(), "Archers");
    EXPECT_EQ(hero.spellPower(), 3);
    hero.setLevel(3, 1);
    EXPECT_EQ(hero.title(), "Lord");
    EXPECT_EQ(hero.villainsNeeded(), 2);
    EXPECT_EQ(hero.instantArmyUnit(), "Archers");
    // Promotions raise the leadership but leave the base at the class's value.
    EXPECT_EQ(hero.baseLeadership(), 100);
    EXPECT_EQ(hero.capturedVillainCount(), 3);
    // The list keeps the order of capture, 4, 9, 1, and not the order of the numbers.
    EXPECT_EQ(hero.capturedVillain(1), 9);
    EXPECT_EQ(hero.contract(), -1);
}

TEST_F(MainHeroRanks, TheLeaderArtifactDoublesARanksLeadership) {
    MainHero& hero = newHero();
    hero.addArtifact("A3");
    EXPECT_EQ(hero.leadershipGain(50), 100);
    // The rank's 50 passes through the same doubling as leadershipGain(), so the result is 100 +
    // 100. What the hero already had is not doubled again.
    hero.setLevel(1, 0);
    EXPECT_EQ(hero.leadership(), 200);
    EXPECT_EQ(hero.baseLeadership(), 100);
}

TEST_F(MainHeroRanks, ARanksRewardsStopAtTheEndsOfInt) {
    MainHero& hero = newHero();
    hero.addArtifact("A3");
    // Twice 2000000000 is 4000000000, which no int can hold, so the gain stops at INT_MAX.
    EXPECT_EQ(hero.leadershipGain(2000000000), INT_MAX);
    // Each amount is INT_MAX less the starting value (100, 1000, 1 and 2), which brings the fields
    // to the limit before the promotion. A reward added on top without a check would overflow.
    hero.addLeadership(INT_MAX - 100);
    hero.addCommission(INT_MAX - 1000);
    hero.addSpellPower(INT_MAX - 1);
    hero.addMaxSpells(INT_MAX - 2);
    hero.setLevel(1, 0);
    EXPECT_EQ(hero.leadership(), INT_MAX);
    EXPECT_EQ(hero.commission(), INT_MAX);
    EXPECT_EQ(hero.spellPower(), INT_MAX);
    EXPECT_EQ(hero.maxSpells(), INT_MAX);
}

TEST_F(MainHeroRanks, AMissingRankIsFatal) {
    EXPECT_FATAL(newHero("Nameless"), "Path not found: StartHero.Nameless.Level0");
    MainHero& hero = newHero();
    // The Warden's ranks end at 3. The report carries the full path, built the same way as
    // levelNode() builds it.
    EXPECT_FATAL(hero.setLevel(4, 0), "Path not found: StartHero.Warden.Level4");
    EXPECT_EQ(hero.levelNode(2), "StartHero.Warden.Level2");
}

TEST_F(MainHeroRanks, ASecondNewGameStartsFromItsOwnConfigurationOnly) {
    // The calls up to initFromClass() move fields away from their starting values, so that a field
    // left over from the first game shows up below.
    MainHero& hero = newHero();
    hero.setName(u"Ada");
    hero.setFemale(true);
    hero.setDifficulty(2);
    hero.addGold(5000);
    hero.addArtifact("Sword");
    hero.setSiegeWeapons(true);
    hero.setContinentKnown(3);
    hero.setContract(5);
    hero.addCastles(2);
    hero.addFollowersKilled(40);
    hero.setTravelMode(TravelMode::Fly);
    hero.moveToContinent(2, {40, 40});
    hero.setLevel(2, 0);

    // The same record is started again. Name, sex and difficulty are the player's choices and
    // survive; gold, artifacts and their factors, castles, contract, position and rank go back to
    // the class's values.
    hero.initFromClass();
    EXPECT_EQ(hero.name(), u"Ada");
    EXPECT_TRUE(hero.isFemale());
    EXPECT_EQ(hero.difficulty(), 2);
    EXPECT_EQ(hero.gold(), 900);
    EXPECT_EQ(hero.artifactCount(), 0);
    EXPECT_EQ(hero.damageMultiplier(), 1);
    EXPECT_FALSE(hero.hasSiegeWeapons());
    EXPECT_EQ(hero.knownContinents(), 1u);
    EXPECT_EQ(hero.contract(), -1);
    EXPECT_EQ(hero.castleCount(), 0);
    EXPECT_EQ(hero.followersKilled(), 0);
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(hero.level(), 0);
    EXPECT_EQ(hero.leadership(), 100);
    EXPECT_EQ(hero.army()->toText(), "Peasants:20,Archers:3");
}

TEST_F(MainHeroRanks, ArtifactActionsGiveDamageAndHitPointFactors) {
    struct Case {
        std::vector<NarrowString> artifacts;
        // The factors are kept as separate whole numbers and are not reduced, so 6 and 2 stay 6
        // and 2.
        int damageMul, damageDiv, hitMul, hitDiv;
        int damageOf7;
    };
    // Sword gives 3/2 and Axe 2/1, which multiply to 6/2, and 7 * 6 / 2 = 21. An action that
    // yields no usable factor, such as a division by 0, leaves 1/1.
    const Case cases[] = {
        {{"Sword", "Axe"}, 6, 2, 1, 1, 21},
        {{"Zero"}, 1, 1, 1, 1, 7},
        {{"Shield", "Plain"}, 1, 1, 5, 4, 7},
        // Case-sensitive prefixes; a number is not an action; an artifact without an entry counts nothing.
        {{"Lower", "Number", "Unlisted"}, 1, 1, 1, 1, 7},
    };
    for (const Case& c : cases) {
        // A new hero for each row, or the artifacts of the row before would multiply in.
        MainHero& hero = newHero();
        for (const NarrowString& id : c.artifacts)
            hero.addArtifact(id);
        EXPECT_EQ(hero.damageMultiplier(), c.damageMul) << c.artifacts[0];
        EXPECT_EQ(hero.damageDivisor(), c.damageDiv) << c.artifacts[0];
        EXPECT_EQ(hero.hitPointMultiplier(), c.hitMul) << c.artifacts[0];
        EXPECT_EQ(hero.hitPointDivisor(), c.hitDiv) << c.artifacts[0];
        EXPECT_EQ(hero.scaleDamage(7), c.damageOf7) << c.artifacts[0];
    }
    MainHero& hero = newHero();
    hero.addArtifact("Shield");
    // 1000 * 5 / 4; the multiplication comes first, so nothing is lost to rounding.
    EXPECT_EQ(hero.scaleHitPoints(1000), 1250);
}

TEST_F(MainHeroRanks, FinalScoreWeighsTheDeedsAndScalesByDifficulty) {
    struct Case {
        const char* config;
        int difficulty;
        std::int64_t score;
    };
    // 300 followers killed, 2 castles, 1 artifact, 3 villains.
    const char* weights = "Scores { FollowersKilled = -1 Castle = 10 Artifact = 5 Villain = 100 }\n";
    // Multiplying before dividing matters: 25 * 3 / 2 is 37, while 25 / 2 * 3 would be 36. In the
    // last row the villains alone bring 6000000000, beyond 32 bits even before the multiplier of
    // 1000.
    const Case cases[] = {
        {"HardLevels.0 { ScoreMul = 1 ScoreDiv = 2 }\nHardLevels.1 { ScoreMul = 3 ScoreDiv = 2 }", 1,
         (-300 + 20 + 5 + 300) * 3 / 2},
        {"HardLevels.0 { ScoreMul = 1 ScoreDiv = 2 }", 0, 25 / 2},
        // No scaling for the difficulty: 1 and 1.
        {"", 3, 25},
        // A divisor of 0 counts as 1.
        {"HardLevels.2 { ScoreMul = 4 ScoreDiv = 0 }", 2, 100},
        // Large weights multiply in 64 bits.
        {"Scores.Villain = 2000000000\nHardLevels.0.ScoreMul = 1000", 0,
         (3 * 2000000000LL - 300 + 20 + 5) * 1000},
    };
    for (const Case& c : cases) {
        // The row's text comes after the weights, so its "Scores.Villain" replaces the 100 given
        // there.
        loadRoster(NarrowString(kArtifacts) + weights + c.config);
        MainHero& hero = newHero();
        hero.setDifficulty(c.difficulty);
        hero.addFollowersKilled(300);
        hero.addCastles(2);
        hero.addArtifact("Sword");
        for (int v = 0; v < 3; ++v)
            hero.captureVillain(v);
        EXPECT_EQ(hero.finalScore(), c.score) << c.config;
    }

    // Losses above the deeds give 0 whatever the multiplier; no "Scores" gives 0.
    loadRoster(NarrowString(kArtifacts) +
               "Scores { FollowersKilled = -1 Castle = 10 Artifact = 5 Villain = 20 }\n" +
               "HardLevels.0.ScoreMul = 50");
    MainHero& hero = newHero();
    hero.addFollowersKilled(300);
    hero.addCastles(2);
    hero.addArtifact("Sword");
    for (int v = 0; v < 3; ++v)
        hero.captureVillain(v);
    // -300 + 20 + 5 + 60 = -215, which is cut to 0 and not multiplied by 50 into a larger loss.
    EXPECT_EQ(hero.finalScore(), 0);
    loadRoster(kArtifacts);
    EXPECT_EQ(newHero().finalScore(), 0);
}

TEST_F(MainHeroRanks, SpellsBuyableAreTheRoomInTheBookAndTheGoldForThem) {
    load("Spells {\nCombat {\nFireballSpell { Index = 0 Cost = 75 Value = 9 }\n}\n"
         "Adventure {\nBridgeSpell { Index = 0 Cost = 0 }\n}\n}\n");
    // The spell table is filled from the configuration, so this has to follow load(). It belongs
    // to a singleton and is cleared at the end of the test.
    SpellSystem::instance().load();
    struct Case {
        bool canUse;
        int gold, maxSpells, held;
        const char* spell;
        int buyable;
    };
    // The answer is the smaller of two limits. With 200 gold at 75 each there is money for 2, but
    // a book of 5 holding 4 has room for 1; a book of 9 with none gives 2. A book fuller than its
    // limit (7 of 5) and a debt both give 0, not a negative number, and a spell with a cost of 0
    // gives 0 without a division.
    const Case cases[] = {
        {true, 200, 5, 4, "FireballSpell", 1},  {true, 200, 9, 0, "FireballSpell", 2},
        {false, 200, 5, 0, "FireballSpell", 0}, {true, 200, 5, 5, "FireballSpell", 0},
        {true, 200, 5, 7, "FireballSpell", 0},  {true, -300, 5, 0, "FireballSpell", 0},
        {true, 900, 5, 0, "BridgeSpell", 0},
    };
    for (const Case& c : cases) {
        // This class brings neither the right to use spells nor room for them, so the row alone
        // decides both.
        MainHero& hero = newHero("Nameless2");
        if (c.canUse)
            hero.enableSpells();
        hero.setGold(c.gold);
        hero.addMaxSpells(c.maxSpells);
        hero.spells()->add("FireballSpell", c.held);
        EXPECT_EQ(hero.spellsBuyable(c.spell), c.buyable) << c.gold << " " << c.maxSpells << " " << c.held;
    }
    SpellSystem::instance().clear();
}

// A class may bring spells into the game; a spell the game does not know stops it.
TEST_F(MainHeroRanks, AClassStartsWithTheSpellsItNames) {
    load("Spells {\nCombat {\nFireballSpell { Index = 0 Cost = 75 Value = 9 }\n"
         "LightningSpell { Index = 1 Cost = 75 Value = 5 }\n}\nAdventure {\n}\n}\n"
         "StartHero {\n Warden { Spells = \"FireballSpell:2,LightingSpell\" }\n"
         " Nameless2 { Spells = \"FrostSpell:1\" }\n}\n");
    // Has to come before newHero(), which looks up the ids that the class names.
    SpellSystem::instance().load();
    MainHero& hero = newHero();
    EXPECT_EQ(hero.spells()->count("FireballSpell"), 2);
    EXPECT_EQ(hero.spells()->count("LightningSpell"), 1) << "no count is one; the old name is the lightning";
    EXPECT_EQ(hero.spells()->total(), 3);
    EXPECT_FATAL(newHero("Nameless2"), "Invalid spell id=FrostSpell");
    SpellSystem::instance().clear();
}

TEST_F(MainHeroRanks, NamesTitlesAndSmallComputations) {
    // Each bracketed key is followed by its translation. fullName() fills the translated pattern,
    // with the translated title and not the raw one.
    ScopedLanguage language(u"[<NAME> the <TITLE>]\n<NAME>, <TITLE> of the realm\n[Squire]\nYoung Squire\n");
    MainHero& hero = newHero();
    hero.setName(WideString(300, u'x'));
    // 300 letters are cut to 255, the longest name that loading a save accepts.
    EXPECT_EQ(hero.name().size(), 255u);
    hero.setName(u"Ada");
    EXPECT_EQ(hero.titleText(), u"Young Squire");
    EXPECT_EQ(hero.fullName(), u"Ada, Young Squire of the realm");

    hero.addCastles(3);
    EXPECT_EQ(hero.weeklyIncome(), 1000 + 3 * 250);
    // Returns the gold held before the change, 900. The balance itself may fall below zero.
    EXPECT_EQ(hero.addGold(-950), 900);
    EXPECT_EQ(hero.gold(), -50);

    // The instant army by rank: max spells + 1, then the mean of power and capacity + 1, then power + 1.
    EXPECT_EQ(hero.instantArmySize(), 3);
    hero.setLevel(1, 0);
    EXPECT_EQ(hero.instantArmySize(), (1 + 3) / 2 + 1);
    hero.setLevel(2, 0);
    EXPECT_EQ(hero.instantArmySize(), 4);

    // The mask has 32 bits, so 31 is the last continent it can hold. 32 and -1 must be ignored,
    // since a shift by such a count is undefined.
    hero.setContinentKnown(31);
    hero.setContinentKnown(32);
    hero.setContinentRevealed(-1);
    EXPECT_TRUE(hero.isContinentKnown(31));
    EXPECT_FALSE(hero.isContinentKnown(32));
    EXPECT_FALSE(hero.isContinentKnown(-1));
    EXPECT_EQ(hero.revealedContinents(), 0u);
}

} // namespace
