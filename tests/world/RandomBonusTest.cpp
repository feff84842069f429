// Treasure chests: the reward drawn by the weights, its box with text and picture, each answer and
// esc, and the chest leaving the map once the box is answered.
#include "game/world/RandomBonus.h"

#include <set>

#include "engine/gui/Keys.h"
#include "game/world/RndBonusObj.h"
#include "game/world/SpellSystem.h"
#include "platform/Crt.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"

namespace {

// Seeds far apart: the handheld's generator answers nearby seeds with nearby first draws.
void seed(unsigned n) {
    // Each `n` gives one fixed draw, so a loop over `n` samples many rewards and can still be
    // repeated.
    crt::srand(n * 2654435761u);
}

class RandomBonusTest : public SiteTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, since it sets up the device root that the pictures are
        // written to. They must exist before a chest opens its box.
        SiteTest::SetUp();
        for (const char* picture : {"Img\\treasure", "Img\\spell", "Img\\Nomad", "Img\\canister"})
            putPicture(picture, 48, 48);
    }
    // A chest on continent 0 whose BonusDef is `bonusDef`, visited.
    CountedRef<RndBonusObj> openChest(const std::string& bonusDef, unsigned n = 1) {
        // Reloading first gives each call a new continent. The BonusDef is read into the
        // continent's own record, because visit() takes no record as an argument, and it has to be
        // there before the visit.
        loadSites();
        readBonusDef(continent(0).bonusDef(), *parsedConfig(bonusDef), continent(0));
        CountedRef<RndBonusObj> chest = put<RndBonusObj>({4, 4});
        // Seeded right before the visit, which makes the draw, so that loading and placing don't
        // use up any of the sequence.
        seed(n);
        EXPECT_FALSE(chest->visit()) << "the hero steps onto the chest";
        // The returned reference keeps the chest alive after it has left the map, so callers can
        // still ask onMap about it.
        return chest;
    }
};

TEST_F(RandomBonusTest, DefaultLeadValuesOfferGoldInStepsOf100) {
    std::set<int> gold;
    for (unsigned n = 1; n <= 60; ++n) {
        openChest("GoldWeight = 1", n);
        CountedRef<MessageBoxForm> box = frontBox();
        ASSERT_TRUE(box);
        ASSERT_EQ(boxes().size(), 1u);
        std::u16string text = textOf(*box);
        int offer = 0, leadership = 0;
        // sscanf returns the number of values it filled. Asserting 2 makes sure that both were
        // read from the text before they are compared.
        ASSERT_EQ(std::sscanf(toNarrow(text).c_str(), "Take %d gold or increase leadership by %d", &offer,
                              &leadership),
                  2)
            << toNarrow(text);
        // At the default price of 50 gold a point, the five offers stand for 2, 4, 6, 8 and 10
        // leadership: an offer of 300 gold goes with 6.
        EXPECT_EQ(offer, 50 * leadership);
        gold.insert(offer);
        EXPECT_EQ(pictureOf(*box), getImage("Img\\treasure"));
        // Takes the box away without answering it. Left open, it would make the next seed fail the
        // check for exactly one box.
        box->removeFromParent();
    }
    EXPECT_EQ(gold, (std::set<int>{100, 200, 300, 400, 500}));
}

TEST_F(RandomBonusTest, EachAnswerGrantsItsRewardAndTakesTheChest) {
    struct Case {
        const char* bonusDef;
        const char* answer; // a button, or "esc"
        int gold, leadership, commission, maxSpells, spellPower;
        const char* picture;
    };
    // One draw each: LeadMin = LeadMax, and ranges of one value.
    const Case cases[] = {
        {"GoldWeight = 1 LeadMin = 6 LeadMax = 6", "Gold", 300, 0, 0, 0, 0, "Img\\treasure"},
        {"GoldWeight = 1 LeadMin = 6 LeadMax = 6", "Leadership", 0, 6, 0, 0, 0, "Img\\treasure"},
        // esc answers as the first button.
        {"GoldWeight = 1 LeadMin = 6 LeadMax = 6", "esc", 0, 6, 0, 0, 0, "Img\\treasure"},
        {"IncomeWeight = 1 IncomeMin = 150 IncomeMax = 150", "OK", 0, 0, 150, 0, 0, nullptr},
        {"IncomeWeight = 1 IncomeMin = 150 IncomeMax = 150", "esc", 0, 0, 150, 0, 0, nullptr},
        {"SpellNumWeight = 1 SpellsCapMin = 3 SpellsCapMax = 3", "OK", 0, 0, 0, 3, 0, "Img\\Nomad"},
        {"SpellPowerWeight = 1 SpellPowerMin = 2 SpellPowerMax = 2", "esc", 0, 0, 0, 0, 2, "Img\\canister"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusDef + std::string(" answered ") + c.answer);
        CountedRef<RndBonusObj> chest = openChest(c.bonusDef);
        CountedRef<MessageBoxForm> box = frontBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(pictureOf(*box), c.picture ? getImage(c.picture) : nullptr);
        EXPECT_TRUE(onMap(*chest)) << "the chest stays until the box is answered";
        MainHero& hero = MainHero::instance();
        // All five totals start at zero and the rewards are positive, so a sum of zero shows that
        // nothing is granted before the answer.
        EXPECT_EQ(hero.gold() + hero.leadership() + hero.commission() + hero.maxSpells() + hero.spellPower(),
                  0);
        // Wrapped in std::string to compare the text; comparing two char pointers would compare
        // addresses.
        if (std::string(c.answer) == "esc")
            esc();
        else
            press(*box, c.answer);
        EXPECT_TRUE(boxes().empty());
        EXPECT_FALSE(onMap(*chest));
        // All five totals are checked in each case, so a reward that also changed another value
        // would fail. Gold is 6 x 50 = 300 in the first case, and taking it leaves leadership at
        // 0.
        EXPECT_EQ(hero.gold(), c.gold);
        EXPECT_EQ(hero.leadership(), c.leadership);
        EXPECT_EQ(hero.commission(), c.commission);
        EXPECT_EQ(hero.maxSpells(), c.maxSpells);
        EXPECT_EQ(hero.spellPower(), c.spellPower);
    }
}

TEST_F(RandomBonusTest, TextsFillTheirNumbers) {
    struct Case {
        const char* bonusDef;
        const char16_t* text;
    };
    // In the first case the upper bound 5 is not reached, so 4 is the only possible draw and the
    // gold is 4 x 7 = 28. The last two cases give no range and get the default of 1.
    const Case cases[] = {
        {"GoldWeight = 1 LeadMin = 4 LeadMax = 5 LeadCost = 7", u"Take 28 gold or increase leadership by 4"},
        {"IncomeWeight = 1 IncomeMin = 250 IncomeMax = 250", u"Your weekly income increased by 250"},
        {"SpellNumWeight = 1", u"Your maximum spell capacity is increased by 1"},
        {"SpellPowerWeight = 1", u"Your spell power is increased by 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonusDef);
        openChest(c.bonusDef);
        ASSERT_TRUE(frontBox());
        EXPECT_EQ(textOf(*frontBox()), c.text);
    }
}

TEST_F(RandomBonusTest, SpellsAreInTheBookWhileTheBoxIsOpen) {
    loadSites("Spells {\n"
              "  Combat { FireballSpell { Index = 0 Cost = 100 Value = 5 } }\n"
              "  Adventure { BridgeSpell { Index = 0 Cost = 10 } }\n"
              "}\n");
    // The spell system is loaded by hand, after loadSites has supplied the Spells block it reads.
    SpellSystem::instance().load();
    readBonusDef(continent(0).bonusDef(), *parsedConfig("SpellWeight = 2 SpellMin = 3 SpellMax = 3"), continent(0));
    CountedRef<RndBonusObj> chest = put<RndBonusObj>({4, 4});
    chest->visit();
    const SpellContainer& book = *MainHero::instance().spells();
    ASSERT_EQ(book.entries().size(), 1u);
    // No seed is set, so either spell may have been drawn. The name is taken from the book and
    // then looked for in the text.
    NarrowString spell = book.entries().begin()->first;
    EXPECT_EQ(book.count(spell), 3);
    ASSERT_TRUE(frontBox());
    EXPECT_EQ(textOf(*frontBox()), u"You receive 3 " + toWide(spell));
    EXPECT_EQ(pictureOf(*frontBox()), getImage("Img\\spell"));
    press(*frontBox(), "OK");
    EXPECT_FALSE(onMap(*chest));
    EXPECT_EQ(book.count(spell), 3) << "the answer only takes the chest";
    // The spell system is shared by the whole process; its spells would otherwise stay loaded for
    // the tests that follow.
    SpellSystem::instance().clear();
}

TEST_F(RandomBonusTest, LeadershipIsDoubledByTheBannerArtifact) {
    loadSites("Artifacts { A3 { } }");
    // The artifact must be held before the visit, since the doubled number is already in the box's
    // text. Only leadership doubles: the draw of 4 becomes 8, while the gold stays at 4 x 50 =
    // 200.
    MainHero::instance().addArtifact("A3");
    readBonusDef(continent(0).bonusDef(), *parsedConfig("GoldWeight = 1 LeadMin = 4 LeadMax = 4"),
                 continent(0));
    CountedRef<RndBonusObj> chest = put<RndBonusObj>({4, 4});
    chest->visit();
    ASSERT_TRUE(frontBox());
    EXPECT_EQ(textOf(*frontBox()), u"Take 200 gold or increase leadership by 8");
    press(*frontBox(), "Leadership");
    EXPECT_EQ(MainHero::instance().leadership(), 8);
}

TEST_F(RandomBonusTest, WeightsPickTheKind) {
    std::set<std::u16string> starts;
    // Forty seeds are enough to see both kinds, and the exact set also shows that kinds without a
    // weight are never drawn.
    for (unsigned n = 1; n <= 40; ++n) {
        openChest("IncomeWeight = 1 SpellPowerWeight = 1", n);
        ASSERT_TRUE(frontBox());
        // Both texts begin with "Your ", so ten characters are enough to tell them apart, and the
        // amounts stay out of the comparison.
        starts.insert(textOf(*frontBox()).substr(0, 10));
        frontBox()->removeFromParent();
    }
    EXPECT_EQ(starts, (std::set<std::u16string>{u"Your weekl", u"Your spell"}));
}

TEST_F(RandomBonusTest, AllWeightsZeroIsFatal) {
    loadSites();
    // No BonusDef is read here, so the continent's record keeps its default weights of zero. The
    // error has to come both through the visit and from a direct call with an empty record.
    CountedRef<RndBonusObj> chest = put<RndBonusObj>({4, 4});
    EXPECT_FATAL(chest->visit(), "Invalid Bonus");
    EXPECT_FATAL(giveRandomBonus(BonusDef(), *chest), "Invalid Bonus");
}

} // namespace
