// The small sites visited: artifacts and their actions, teleports, the continent map with its box and
// the overview it leads to, the passage map, and the spell teacher's screen.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/graphics/Renderer.h"
#include "engine/gui/Animation.h"
#include "engine/gui/GuiManager.h"
#include "game/world/ArtObj.h"
#include "game/world/MapCompleteBox.h"
#include "game/world/NextMapObj.h"
#include "game/world/ShowMapObj.h"
#include "game/world/TeachSpellScreen.h"
#include "game/world/TeleportObj.h"
#include "game/world/WorldSeams.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/SiteWorld.h"

namespace {

// Three definitions for three paths: A1 has a name and an action, A2 has an action but no name and
// so opens no box, and B3's action is a fraction. An id such as Z9 has no definition here.
const char* const kArtifacts = "Artifacts {\n"
                               "  A1 { ID = \"Ring\" Action = \"Commission+250\" }\n"
                               "  A2 { Action = \"BoatRent=0\" }\n"
                               "  B3 { ID = \"Blade\" Action = \"Damage*3/2\" }\n"
                               "}\n";

class SitesTest : public SiteTest {
protected:
    void SetUp() override {
        SiteTest::SetUp();
        // Pictures for the boxes the tests check: A1 for the artifact, A5 for the continent map,
        // and Fen for the passage, whose continent names "Img\Inv\Fen" as its map icon.
        for (const char* picture : {"Img\\Inv\\A1", "Img\\Inv\\A5", "Img\\Inv\\Fen"})
            putPicture(picture, 48, 48);
        loadSites(kArtifacts);
    }
    // Places the artifact on continent 0. The cell is the same on each call, which suits tests
    // that visit one artifact before making the next.
    CountedRef<ArtObj> artifact(const NarrowString& id) {
        CountedRef<ArtObj> object = put<ArtObj>({5, 6});
        object->setId(id);
        return object;
    }
};

TEST_F(SitesTest, ArtifactActionsChangeTheHero) {
    // An action and the hero's five values expected after it; a row repeats the starting value
    // wherever the action must not reach.
    struct Case {
        const char* action;
        int leadership, commission, boatRent, maxSpells, spellPower;
    };
    // The hero before: leadership 100 with 40 more for the week, boat rent 500, 3 spells, power 2.
    const Case cases[] = {
        {"Commission+250", 100, 250, 500, 3, 2}, {"Commission+", 100, 0, 500, 3, 2},
        {"BoatRent=0", 100, 0, 100, 3, 2},       {"BoatRent=300", 100, 0, 300, 3, 2},
        {"Leadership*2", 240, 0, 500, 3, 2},     {"MaxSpellsNum*2", 100, 0, 500, 6, 2},
        {"SpellPower*2", 100, 0, 500, 3, 4},     {"SpellPower*2 ", 100, 0, 500, 3, 2},
        {"Damage*3/2", 100, 0, 500, 3, 2},       {"Gold+100", 100, 0, 500, 3, 2},
    };
    // Some rows hold a rule. Leadership*2 gives 240 and not 200, because the week's 40 count in
    // what is added: 100 + 140. Commission+ without a number adds 0. BoatRent=0 ends at 100, while
    // 300 is taken as it stands. The trailing space in "SpellPower*2 " makes the action unknown,
    // so power stays 2. Damage*3/2 touches none of these five values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        MainHero& hero = MainHero::instance();
        // A new hero for each row; otherwise the effects of earlier actions would add up.
        hero = MainHero();
        hero.addLeadership(100);
        hero.raiseControl(40);
        hero.addMaxSpells(3);
        hero.addSpellPower(2);
        applyArtifactAction(c.action);
        EXPECT_EQ(hero.leadership(), c.leadership);
        EXPECT_EQ(hero.commission(), c.commission);
        EXPECT_EQ(hero.boatRent(), c.boatRent);
        EXPECT_EQ(hero.maxSpells(), c.maxSpells);
        EXPECT_EQ(hero.spellPower(), c.spellPower);
    }
}

// Results beyond int are held at its ends instead of wrapping. Doubling 2000000000 would give
// 4000000000, above INT_MAX at 2147483647, and a commission of 500 plus 2147483647 passes it as
// well.
TEST_F(SitesTest, ArtifactActionsStopAtTheEndsOfInt) {
    MainHero& hero = MainHero::instance();
    hero = MainHero();
    hero.addLeadership(2000000000);
    hero.raiseControl(40);
    hero.addMaxSpells(2000000000);
    hero.addSpellPower(2000000000);
    hero.addCommission(500);
    for (const char* action : {"Leadership*2", "MaxSpellsNum*2", "SpellPower*2", "Commission+2147483647"})
        applyArtifactAction(action);
    EXPECT_EQ(hero.leadership(), INT_MAX);
    EXPECT_EQ(hero.maxSpells(), INT_MAX);
    EXPECT_EQ(hero.spellPower(), INT_MAX);
    EXPECT_EQ(hero.commission(), INT_MAX);
    hero = MainHero();
    applyArtifactAction("Commission+-2147483648");
    // The first call already brings the commission from 0 to exactly INT_MIN; this second one
    // would go below it and must leave it there.
    applyArtifactAction("Commission+-2147483648");
    EXPECT_EQ(hero.commission(), INT_MIN);
}

TEST_F(SitesTest, AnArtifactIsTakenWithItsActionAndNamedInABox) {
    CountedRef<ArtObj> ring = artifact("A1");
    EXPECT_FALSE(ring->visit()) << "the hero steps onto the cell";
    MainHero& hero = MainHero::instance();
    EXPECT_TRUE(hero.hasArtifact("A1"));
    EXPECT_EQ(hero.commission(), 250);
    // The test's own reference keeps the artifact alive after the map has let it go, so it can
    // still be looked up.
    EXPECT_FALSE(onMap(*ring));
    // An assertion that stops the test, since frontBox returns null without a box and is
    // dereferenced next.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(textOf(*frontBox()), u"Ring...\n...and a piece of map to the stolen scepter");
    EXPECT_EQ(pictureOf(*frontBox()), getImage("Img\\Inv\\A1"));
    esc();
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SitesTest, ArtifactsWithoutNameOrDefinition) {
    // No "ID": taken without a box; the damage action reaches the hero through his modifiers.
    CountedRef<ArtObj> compass = artifact("A2");
    compass->visit();
    EXPECT_TRUE(MainHero::instance().hasArtifact("A2"));
    EXPECT_EQ(MainHero::instance().boatRent(), 100);
    EXPECT_TRUE(boxes().empty());
    artifact("B3")->visit();
    // The fraction is kept as two whole numbers, 3 over 2, so nothing is rounded when the artifact
    // is taken.
    EXPECT_EQ(MainHero::instance().damageMultiplier(), 3);
    EXPECT_EQ(MainHero::instance().damageDivisor(), 2);
    // B3 has a name and opened a box. It is removed here so that the last check sees only what the
    // stray artifacts do.
    frontBox()->removeFromParent();
    // An id without a definition, and no id at all: nothing is gained, the object still goes.
    for (const char* id : {"Z9", ""}) {
        CountedRef<ArtObj> stray = artifact(id);
        EXPECT_FALSE(stray->visit());
        EXPECT_FALSE(onMap(*stray));
    }
    // Only A2 and B3 count; neither Z9 nor the empty id entered the inventory.
    EXPECT_EQ(MainHero::instance().artifactCount(), 2);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SitesTest, ATeleportPutsTheHeroOnItsPartnerOnFoot) {
    CountedRef<TeleportObj> gate = put<TeleportObj>({3, 3});
    // No teleport stands at 40,50 in this test: the visit needs just the stored cell, not an
    // object there.
    gate->setPartner({40, 50});
    MainHero& hero = MainHero::instance();
    // Starting on water shows that the teleport itself puts the hero on foot.
    hero.setTravelMode(TravelMode::Water);
    // Lowered first, so that finding it raised afterwards proves the visit asked for the redraw.
    setRedrawFlag(false);
    EXPECT_TRUE(gate->visit()) << "the hero does not step onto the teleport";
    EXPECT_EQ(hero.position(), (Point{40, 50}));
    EXPECT_EQ(hero.travelMode(), TravelMode::Land);
    EXPECT_TRUE(redrawFlag());
    EXPECT_TRUE(onMap(*gate)) << "teleports serve for the whole game";
}

// Records the overview maps asked for, and whether a box still stood on the form then.
struct OverviewLog {
    std::vector<bool> hide;
    std::vector<size_t> boxesOpen;
};
// The log and the form pointer live outside the test because recordOverview receives only the
// flag. The test sets both before its first visit.
OverviewLog s_overviews;
GameForm* s_form = nullptr;

void recordOverview(bool hideUnexplored) {
    s_overviews.hide.push_back(hideUnexplored);
    size_t open = 0;
    // The comparison adds 1 for a message box and 0 for any other child.
    for (const CountedRef<Widget>& child : s_form->children())
        open += dynamic_cast<MessageBoxForm*>(child.get()) != nullptr;
    s_overviews.boxesOpen.push_back(open);
}

TEST_F(SitesTest, TheContinentMapRevealsAndLeadsToTheOverview) {
    WorldSeams saved = worldSeams();
    worldSeams().showOverviewMap = recordOverview;
    s_overviews = {};
    s_form = form.get();
    // The hero stands on continent 1, so the checks below can tell revealing his continent from
    // revealing the first one.
    MainHero::instance().moveToContinent(1, {2, 2});
    CountedRef<ShowMapObj> map = put<ShowMapObj>({2, 3}, 1);
    EXPECT_FALSE(map->visit());
    EXPECT_TRUE(MainHero::instance().isContinentRevealed(1));
    EXPECT_FALSE(MainHero::instance().isContinentRevealed(0));
    EXPECT_FALSE(onMap(*map));
    CountedRef<MessageBoxForm> box = frontBox();
    // Also stops the test if no box opened, since a cast of null gives null.
    ASSERT_TRUE(dynamic_cast<MapCompleteBox*>(box.get()));
    EXPECT_EQ(textOf(*box), u"Your map of this area is complete");
    EXPECT_EQ(pictureOf(*box), getImage("Img\\Inv\\A5"));
    // The visit alone opens no overview; it waits for the "OK" below.
    EXPECT_TRUE(s_overviews.hide.empty());
    press(*box, "OK");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(s_overviews.hide, std::vector<bool>{false});
    EXPECT_EQ(s_overviews.boxesOpen, std::vector<size_t>{0}) << "the box is gone before the overview opens";
    // Without an overview map yet, "OK" only closes.
    worldSeams() = {};
    put<ShowMapObj>({2, 4}, 1)->visit();
    esc();
    EXPECT_TRUE(boxes().empty());
    worldSeams() = saved;
}

TEST_F(SitesTest, ThePassageMapMakesItsContinentKnown) {
    CountedRef<NextMapObj> passage = put<NextMapObj>({7, 7});
    passage->setTarget("Fen");
    EXPECT_FALSE(MainHero::instance().isContinentKnown(1));
    EXPECT_FALSE(passage->visit());
    EXPECT_TRUE(MainHero::instance().isContinentKnown(1));
    EXPECT_FALSE(onMap(*passage));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(textOf(*frontBox()), u"You find map describing passage to Fen");
    EXPECT_EQ(pictureOf(*frontBox()), getImage("Img\\Inv\\Fen"));

    CountedRef<NextMapObj> lost = put<NextMapObj>({8, 7});
    // Ids are matched with their case: "fen" is not "Fen", and the visit ends in a fatal error
    // instead of being ignored.
    lost->setTarget("fen");
    EXPECT_FATAL(lost->visit(), "Invalid Continent ID: fen");
}

// An empty form in place of the adventure screen, enough to check which screen is active once the
// teacher's closes.
class MapScreen : public Screen {
public:
    CountedRef<Widget> createForm() override { return makeRef<GameForm>(); }
};
MapScreen s_mapScreen;

class TeacherTest : public SitesTest {
protected:
    void SetUp() override {
        SitesTest::SetUp();
        // The teacher's form and the gnome's frames from the device the build makes.
        std::filesystem::path device = deviceDir();
        std::filesystem::path rootDir = root.path() / "root";
        // The folders must exist before the copies, because copy_file does not create them.
        std::filesystem::create_directories(rootDir / "Forms/TeachSpell");
        std::filesystem::create_directories(rootDir / "Img/Army");
        for (const char* file : {"form.txt", "back.s16"})
            std::filesystem::copy_file(device / "Forms/TeachSpell" / file,
                                       rootDir / "Forms/TeachSpell" / file);
        for (int i = 1; i <= 4; ++i) {
            std::string frame = "Img/Army/Gnomes.Layer " + std::to_string(i) + ".s16";
            std::filesystem::copy_file(device / frame, rootDir / frame);
        }
        // Loads the sites a second time, now with the gnome unit the teacher's picture needs. This
        // replaces the world and the hero, so the teacher may be placed only after it. The
        // artifacts are repeated because the earlier configuration is replaced too.
        loadSites(NarrowString(kArtifacts) +
                  "Army { Units { Gnomes { Index = 5 Source = \"Crown\" SL = 1 MV = 1 "
                  "Hit = 3 Dmg1 = 1 Dmg2 = 2 Pay = 4 Cost = 45 } } }");
        // Saved before the change below, so TearDown can put the original back.
        m_saved = worldSeams();
        worldSeams().adventureScreen = [] { return static_cast<Screen*>(&s_mapScreen); };
        teacher = put<TeachSpellObj>({9, 9});
        teacher->setId("Velmora");
        teacher->setCost(500);
    }
    void TearDown() override {
        worldSeams() = m_saved;
        // The teacher's screen is shared by all tests, so it must drop this teacher before the
        // world is cleared.
        teachSpellScreen().setTeacher(nullptr);
        SitesTest::TearDown();
    }
    // Visits the teacher with `gold`: the teacher's form.
    TeachSpellForm& visitWith(int gold) {
        // Sets the purse rather than adding to it, so a test may visit again with another amount.
        MainHero::instance().setGold(gold);
        EXPECT_TRUE(teacher->visit()) << "the hero does not step onto the teacher";
        EXPECT_EQ(manager.activeScreen(), &teachSpellScreen());
        return dynamic_cast<TeachSpellForm&>(*manager.activeScreen()->rootForm());
    }
    // Sends the button's message straight to the form, without the check for a disabled button
    // that a real tap meets.
    static void pressOn(TeachSpellForm& teacherForm, const char* button) {
        // The counted reference keeps the button alive while its message is handled, even if that
        // closes the form.
        CountedRef<Widget> target = teacherForm.findChild(button);
        GuiMessage message("Button");
        sendGuiMessage(target.get(), &teacherForm, message);
    }

    GuiManager manager;
    CountedRef<TeachSpellObj> teacher;

private:
    WorldSeams m_saved;
};

TEST_F(TeacherTest, TheFormOffersTheSecretsForThePrice) {
    // One coin short and exactly enough: at a price of 500, "OK" is disabled with 499 and enabled
    // with 500.
    for (int gold : {499, 500}) {
        SCOPED_TRACE(gold);
        TeachSpellForm& teacherForm = visitWith(gold);
        EXPECT_EQ(teacherForm.findChild("Info")->text(), u"Buy secrets of spell casting for 500");
        EXPECT_EQ(teacherForm.findChild("OK")->text(), u"OK");
        EXPECT_EQ(teacherForm.findChild("Cancel")->text(), u"Cancel");
        EXPECT_EQ(teacherForm.findChild("OK")->isEnabled(), gold >= 500);
        auto* unit = dynamic_cast<Animation*>(teacherForm.findChild("Unit").get());
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->clip()) << "the gnome teacher is shown";
    }
}

TEST_F(TeacherTest, CancelReturnsToTheMapAndTheTeacherStays) {
    // There is gold enough to pay, so only the choice of "Cancel" explains that nothing was
    // bought.
    pressOn(visitWith(5000), "Cancel");
    EXPECT_EQ(manager.activeScreen(), &s_mapScreen);
    EXPECT_EQ(MainHero::instance().gold(), 5000);
    EXPECT_FALSE(MainHero::instance().canUseSpells());
    EXPECT_TRUE(onMap(*teacher));
}

TEST_F(TeacherTest, PayingTeachesSpellsAndTheTeacherLeaves) {
    pressOn(visitWith(600), "OK");
    EXPECT_EQ(manager.activeScreen(), &s_mapScreen);
    // 600 less the price of 500.
    EXPECT_EQ(MainHero::instance().gold(), 100);
    EXPECT_TRUE(MainHero::instance().canUseSpells());
    EXPECT_FALSE(onMap(*teacher));
}

TEST_F(TeacherTest, OkWithoutTheGoldOnlyReturns) {
    // "OK" is disabled at 499, but pressOn reaches the form all the same. So its handler must
    // compare gold and price itself: the screen closes with nothing paid, and the teacher stays.
    pressOn(visitWith(499), "OK");
    EXPECT_EQ(manager.activeScreen(), &s_mapScreen);
    EXPECT_EQ(MainHero::instance().gold(), 499);
    EXPECT_FALSE(MainHero::instance().canUseSpells());
    EXPECT_TRUE(onMap(*teacher));
}

} // namespace
