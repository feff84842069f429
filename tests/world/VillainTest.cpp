// Villains: their definitions with the reports of bad ones, their portraits, and the two texts the
// contract screens show.
#include "game/world/VillainRegistry.h"

#include "engine/graphics/AnimationTable.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/CastleWorld.h"
#include "tests/world/LanguageText.h"

namespace {

using VillainTest = CastleWorldTest;

TEST_F(VillainTest, DefinitionsInNumberOrderWithTheirPortraitAnimations) {
    // The overlay adds villain 12 to the two the castle world already has, 1 and 7. "Note = 3" is
    // a plain value beside them and is skipped, so the count is 3, not 4.
    loadCastleWorld("Villains {\n 12 { Reward = 50 Army = \"Peasants:4\" }\n Note = 3\n}\n");
    VillainRegistry& villains = VillainRegistry::instance();
    ASSERT_EQ(villains.count(), 3) << "a value below \"Villains\" is no villain";
    EXPECT_EQ(villains.at(0)->number(), 1);
    EXPECT_EQ(villains.at(1)->number(), 7);
    // Sorted as names, "12" would come before "7"; sorted as numbers the order is 1, 7, 12.
    EXPECT_EQ(villains.at(2)->number(), 12) << "numbers in order, not names";
    const Villain& twelve = *villains.find(12);
    EXPECT_EQ(twelve.name(), "Villain12");
    EXPECT_EQ(twelve.reward(), 50);
    EXPECT_EQ(describeVillain(twelve), "- Peasants:4");
    EXPECT_TRUE(twelve.hasArmy());
    EXPECT_EQ(twelve.portraitName(), "Img\\Villains\\12.0");
    // Reading the definitions registers the portrait's animation under the villain's name,
    // starting at the frame portraitName() gives.
    const AnimationDef* portrait = findAnimation("Villain12");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->firstFrame, "Img\\Villains\\12.0");
    EXPECT_EQ(portrait->count, 4);
    EXPECT_EQ(portrait->delay, 1);
}

TEST_F(VillainTest, AnAnimationOfTheVillainsNameStaysAsDefined) {
    // This must come before the reading below, which finds "Villain7" taken and keeps it instead
    // of registering the four-frame portrait.
    defineAnimation("Villain7", {"Img\\Own\\face", 2, 3});
    VillainRegistry::instance().loadDefinitions();
    EXPECT_EQ(findAnimation("Villain7")->firstFrame, "Img\\Own\\face");
}

TEST_F(VillainTest, ANewReadingReplacesTheVillainsAndNoSectionLeavesNone) {
    // Holding the old villain keeps it alive through the second reading, so its address cannot be
    // reused and the pointer comparison is meaningful.
    CountedRef<Villain> before = villain(1);
    VillainRegistry::instance().loadDefinitions();
    EXPECT_NE(villain(1).get(), before.get());
    // With "Maps" but no "Villains" the reading is not fatal, yet it still empties the registry,
    // and distribute() must then accept having no villains.
    loadConfig("Maps {\n" + castleWorldText() + "}\n");
    VillainRegistry::instance().loadDefinitions();
    EXPECT_EQ(VillainRegistry::instance().count(), 0);
    EXPECT_NO_FATAL(VillainRegistry::instance().distribute());
}

TEST_F(VillainTest, BadDefinitionsAreFatal) {
    // Names become numbers before they are compared: "03" is 3, "Boss" is 0 and collides with "0",
    // and 99999999999 is capped at 2147483647, which then fails the range check.
    const struct {
        const char* villains;
        const char* report;
    } cases[] = {
        {"3 { Reward = 1 Army = \"Peasants\" }\n03 { Reward = 2 Army = \"Peasants\" }",
         "Duplicate Villain number 3"},
        {"Boss { Reward = 1 Army = \"Peasants\" }\n0 { Reward = 2 Army = \"Peasants\" }",
         "Duplicate Villain number 0"},
        {"256 { Reward = 1 Army = \"Peasants\" }", "Invalid number of Villain = 256"},
        {"99999999999 { Reward = 1 Army = \"Peasants\" }", "Invalid number of Villain = 2147483647"},
        {"4 { Army = \"Peasants\" }", "Not found ID <Reward> in Villain4"},
        {"4 { Reward = \"lots\" Army = \"Peasants\" }", "Cant get value of <Reward> in Villain4"},
        {"4 { Reward = 1 }", "Not found ID <Army> in Villain4"},
        {"4 { Reward = 1 Army = \"Dragons:3\" }", "Invalid Unit ID: <Dragons>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.villains);
        loadConfig(std::string("Villains {\n") + c.villains + "\n}\n");
        EXPECT_FATAL(VillainRegistry::instance().loadDefinitions(), c.report);
    }
    // 0 and 255 are the two ends of the accepted range; 256 is refused above.
    loadConfig(
        "Villains {\n 0 { Reward = 1 Army = \"Peasants\" }\n 255 { Reward = 1 Army = \"Peasants\" }\n}\n");
    EXPECT_NO_FATAL(VillainRegistry::instance().loadDefinitions());
    // 254 is within the range but undefined: find() ends in the same report as a number out of
    // range, not in a null result.
    EXPECT_FATAL(VillainRegistry::instance().find(254), "Invalid number of Villain = 254");
}

TEST_F(VillainTest, TheInformationTextsLastSeenBeforeTheCastleIsKnown) {
    ScopedLanguage language(u"[Villain1]\nMorv the Grey\n[Villain1.Alias]\nthe Ashen Hand\n"
                            u"[Villain1.Features]\nA grey beard.\n[Villain1.Crimes]\nArson.\n"
                            u"[Alias]\nAka\n[Reward]\nBounty\n[Last Seen]\nSeen\n[Castle]\nKeep\n"
                            u"[Unknown]\n?\n[A]\nThe Vale\n[B]\nThe Moor\n[Dale]\nDalecourt\n"
                            u"[Distinguishing Features]\nLooks\n[Crimes]\nDeeds\n");
    loadCastleWorld("Villains.1.Reward = 12500\n");
    const Villain& morv = *villain(1);
    // Before the villains are distributed the place last seen is blank, while the castle shows the
    // text of "Unknown".
    EXPECT_EQ(villainInfoText(morv), u"Morv the Grey\nAka: the Ashen Hand\nBounty: 12,500\nSeen: \nKeep: ?");
    distribute({0, 0, 1});
    // The contract is on villain 7, so winning the siege of Ash does not take villain 1 out of
    // play: he is in Dale afterwards.
    hero().setContract(7);
    castle("Ash")->visit();
    castle("Ash")->onSiegeWon();
    ASSERT_EQ(morv.castleId(), "Dale");
    EXPECT_EQ(villainInfoText(morv),
              u"Morv the Grey\nAka: the Ashen Hand\nBounty: 12,500\nSeen: The Moor\nKeep: ?");
    // Being in Dale fills in only the continent; the castle's name replaces the "?" once the hero
    // has visited it.
    castle("Dale")->visit();
    EXPECT_EQ(villainInfoText(morv),
              u"Morv the Grey\nAka: the Ashen Hand\nBounty: 12,500\nSeen: The Moor\nKeep: Dalecourt");
    EXPECT_EQ(villainFeaturesText(morv), u"Looks:\nA grey beard.\nDeeds: Arson.");
}

} // namespace
