// The adventure spells cast from the hero's book: the bridge over water of each width, near land and
// the map's edge and without its kind; the time stop; the villain finder with and without a contract;
// the instant army with room, with its own squad in a full army and with no room; raised control;
// the gate spells' lists and the journey a chosen place makes.
#include <gtest/gtest.h>

#include "engine/gui/TextView.h"
#include "game/world/BridgeBuildingForm.h"
#include "game/world/GateTravel.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"
#include "game/world/VillainRegistry.h"
#include "game/world/WorldSeams.h"
#include "tests/world/HeroWorld.h"
#include "tests/world/LanguageText.h"
#include "tests/world/MessageBoxTestSupport.h"

namespace {

// Kind 6 bridges left and right, 7 up and down.
constexpr int kBridgeAcross = 6;
// These two kinds must match the Horizontal and Vertical keys that SetUp hands to load() and the
// terrain blocks 6 and 7 in spellsText().
constexpr int kBridgeAlong = 7;

// The bridge keys are spliced into the BridgeSpell block, so a test can leave out one axis and see
// how the form copes. The Value entries and villain number 4 are what the expected figures below
// are worked out from, so a change here changes those too.
std::string spellsText(const std::string& bridgeKeys) {
    return "Terrains { 6 { Walk = 1 } 7 { Walk = 1 } }\n"
           "Spells {\n"
           "  Combat { FireballSpell { Index = 0 Cost = 500 Value = 25 } }\n"
           "  Adventure {\n"
           "    BridgeSpell { Index = 0 Cost = 500 " +
           bridgeKeys +
           " }\n"
           "    TimeStopSpell { Index = 1 Cost = 300 Value = 3 }\n"
           "    FindVillainSpell { Index = 2 Cost = 600 }\n"
           "    TownGateSpell { Index = 3 Cost = 800 }\n"
           "    CastleGateSpell { Index = 4 Cost = 1000 }\n"
           "    InstantArmySpell { Index = 5 Cost = 1200 }\n"
           "    RaiseControlSpell { Index = 6 Cost = 700 Value = 7 }\n"
           "  }\n"
           "}\n"
           "Villains { 4 { Reward = 100 Army = \"Peasants:5\" } }\n"
           // A sixth unit, so that a full army can lack the instant army's.
           "Army { Units { Ghouls { Index = 5 Source = \"Dungeon\" SL = 2 MV = 1 Hit = 5 Dmg1 = 1 Dmg2 = 2 "
           "Pay = 2 Cost = 50 } } }\n";
}

// The form "BridgeBuilding" of the tests' own: the widgets the form uses, no pictures.
const char* const kBridgeForm = "Item:Label=Prompt\nBounds:10,4,229,18\nEND\n"
                                "Item:ButtonText=Left\nBounds:10,20,39,40\nEND\n"
                                "Item:ButtonText=Up\nBounds:40,20,69,40\nEND\n"
                                "Item:ButtonText=Down\nBounds:70,20,99,40\nEND\n"
                                "Item:ButtonText=Right\nBounds:100,20,129,40\nEND\n"
                                "Item:ButtonText=Cancel\nBounds:170,20,220,40\nEND\n";

// A game form that records the messages the spells send it.
class RecordingForm : public GameForm {
public:
    bool handleMessage(GuiMessage& message) override {
        // The name is noted before the base class handles the message, and the base's answer is
        // returned as it is, so recording doesn't alter what the form does.
        received.push_back(message.name);
        return GameForm::handleMessage(message);
    }
    std::vector<NarrowString> received;
};

// Kept at file level because the seam lambdas capture nothing. It outlives each fixture object, so
// SetUp empties it before every test.
std::vector<const char*> s_seamCalls;

// Each test gets a recording game form, the bridge form's text, a freshly loaded world with a new
// hero, and seams that note a call instead of opening a list.
class AdventureSpellCast : public MessageBoxTest {
protected:
    void SetUp() override {
        MessageBoxTest::SetUp();
        // The same form is held twice: `form` is what the helpers work on, while m_recording keeps
        // the derived type, through which a test reads `received`.
        m_recording = makeRef<RecordingForm>();
        form = m_recording;
        form->setBounds({0, 0, 320, 240});
        root.put("Forms/BridgeBuilding/form.txt", kBridgeForm);
        load("Horizontal = 6 Vertical = 7");
        s_seamCalls.clear();
        // The seams are shared by the whole process, so they are copied before the three below are
        // replaced; TearDown writes the copy back.
        m_savedSeams = worldSeams();
        worldSeams().showTownGateList = [] { s_seamCalls.push_back("towns"); };
        worldSeams().showCastleGateList = [] { s_seamCalls.push_back("castles"); };
        worldSeams().showContractInfo = [] { s_seamCalls.push_back("contract"); };
    }
    void TearDown() override {
        worldSeams() = m_savedSeams;
        // The registries and hero data are global too and are emptied here, so that no villain,
        // spell or hero carries over into the next test. The fixture's own hold on the form is
        // dropped before the base class tears down.
        VillainRegistry::instance().clear();
        SpellSystem::instance().clear();
        clearHeroData();
        m_recording.reset();
        MessageBoxTest::TearDown();
    }
    // The text has to be parsed before the spell system and the villain registry load, and the
    // hero is made last, once all of it is there. A test may call this again to replace what SetUp
    // loaded.
    static void load(const std::string& bridgeKeys) {
        loadHeroData(spellsText(bridgeKeys), 2);
        SpellSystem::instance().load();
        VillainRegistry::instance().loadDefinitions();
        newHero();
    }
    static MainHero& hero() { return MainHero::instance(); }
    static SpellContainer& book() { return *hero().spells(); }
    static Location& land() { return heroContinent(0); }

    // The pop-ups on the game form, front first.
    size_t popups() const { return form->children().size(); }
    // Null means either that no pop-up is open or that the front one is of another type, so a
    // single ASSERT_TRUE checks both. The pointer is only borrowed: the form's child list holds
    // the widget.
    template <typename T> T* front() const {
        return form->children().empty() ? nullptr : dynamic_cast<T*>(form->children().front().get());
    }
    WideString boxText() const {
        auto* box = front<MessageBoxForm>();
        return box ? static_cast<TextView&>(*box->findChild("StaticText")).text() : u"(no box)";
    }
    // A tap of the pen on the child of the front pop-up.
    void press(const char* name) {
        // Container is enough here, as the helper only looks up a child by name. A failed ASSERT
        // leaves this helper alone; the calling test goes on.
        auto* popup = front<Container>();
        ASSERT_TRUE(popup);
        CountedRef<Widget> child = popup->findChild(name);
        ASSERT_TRUE(child) << name;
        Point at = child->bounds().center();
        // The events go to the game form and not to the button, so the tap has to find its way
        // through the pop-up as a player's would. That is what lets a press on a disabled button
        // prove something.
        form->onStylus(stylus(2, at.x, at.y));
        form->onStylus(stylus(1, at.x, at.y));
    }

    CountedRef<RecordingForm> m_recording;
    WorldSeams m_savedSeams;
};

TEST_F(AdventureSpellCast, TheBridgeSpansUpToTwoCellsOfWaterAndIsSpentOnceBuilt) {
    struct Case {
        const char* name;
        Point hero;
        std::vector<Point> water;
        const char* direction;
        std::vector<Point> bridged; // the cells that become bridge
        int kind;
    };
    // Left and right change x, up raises y and down lowers it, so y = 0 is the bottom row. In the
    // river three wide the hero at x = 10 bridges 9 and 8, and 7 stays water because a bridge
    // covers two cells at most. The hero's own cell is never bridged, even when it is water.
    const Case cases[] = {
        {"a river one wide", {10, 10}, {{11, 10}}, "Right", {{11, 10}}, kBridgeAcross},
        {"three wide: the third stays water",
         {10, 10},
         {{9, 10}, {8, 10}, {7, 10}},
         "Left",
         {{9, 10}, {8, 10}},
         kBridgeAcross},
        {"up, along the other axis",
         {10, 10},
         {{10, 11}, {10, 12}},
         "Up",
         {{10, 11}, {10, 12}},
         kBridgeAlong},
        {"down to the bottom row, the edge ends it", {10, 1}, {{10, 0}}, "Down", {{10, 0}}, kBridgeAlong},
        {"from a cell of water, which stays",
         {10, 10},
         {{10, 10}, {11, 10}, {12, 10}},
         "Right",
         {{11, 10}, {12, 10}},
         kBridgeAcross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row, or the water and bridges of the row before would still lie on
        // the map.
        buildHeroWorld(1, kGrass);
        for (Point cell : c.water)
            land().grid()->setTerrain(cell, kWater);
        hero().setPosition(c.hero);
        // Only the cells around a point above the hero seen: bridges keep what was seen and not.
        land().grid()->hideAll();
        // This must follow hideAll(), which would cover the cells again. The point lies four cells
        // above the hero so that some bridged cells are seen and others are not.
        land().grid()->revealAround({c.hero.x, c.hero.y + 4});
        book().add("BridgeSpell", 1);
        EXPECT_FALSE(book().cast("BridgeSpell")) << "the choice spends it later";
        ASSERT_TRUE(front<BridgeBuildingForm>());
        EXPECT_EQ(book().count("BridgeSpell"), 1);
        press(c.direction);
        EXPECT_EQ(popups(), 0u) << "built: the form closes";
        EXPECT_EQ(book().count("BridgeSpell"), 0);
        // All the water is checked, not just the bridged part, so a bridge that runs too far fails
        // as well.
        for (Point cell : c.water) {
            bool bridged = std::find(c.bridged.begin(), c.bridged.end(), cell) != c.bridged.end();
            EXPECT_EQ(land().terrainKind(cell), bridged ? c.kind : kWater) << cell.x << "," << cell.y;
        }
        // For the hero at (10,10) the revealed point is (10,14). Going up, (10,12) is 2 away and
        // stays seen, while (10,11) is 3 away and stays unexplored, so that one row covers both
        // outcomes.
        for (Point cell : c.bridged)
            EXPECT_EQ(bool(land().grid()->cell(cell) & kCellUnexplored),
                      chebyshevDistance(cell, {c.hero.x, c.hero.y + 4}) > 2);
    }
}

TEST_F(AdventureSpellCast, ADirectionOfLandOrOffTheMapIsDisabledAndBuildsNothing) {
    // The hero on the left edge, water below and to the right, land above, the map's edge to the left.
    hero().setPosition({0, 10});
    land().grid()->setTerrain({1, 10}, kWater);
    land().grid()->setTerrain({0, 9}, kWater);
    land().grid()->setTerrain({0, 11}, kForest);
    book().add("BridgeSpell", 1);
    book().cast("BridgeSpell");
    auto* popup = front<BridgeBuildingForm>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->findChild("Prompt")->text(), u"Build bridge in which direction?");
    EXPECT_EQ(popup->findChild("Cancel")->text(), u"Cancel");
    const std::pair<const char*, bool> enabled[] = {
        {"Left", false}, {"Right", true}, {"Down", true}, {"Up", false}};
    for (const auto& [name, on] : enabled)
        EXPECT_EQ(popup->findChild(name)->isEnabled(), on) << name;
    // Read back from the map, so the later check asks only whether the presses changed the cell.
    const int before = land().terrainKind({0, 11});
    press("Left");
    press("Up");
    // Comparing the pointer shows that the same form is still open, not that one was closed and
    // another opened.
    EXPECT_EQ(front<BridgeBuildingForm>(), popup) << "a disabled way does nothing";
    EXPECT_EQ(land().terrainKind({0, 11}), before);
    EXPECT_EQ(book().count("BridgeSpell"), 1);
    press("Cancel");
    EXPECT_EQ(popups(), 0u);
    EXPECT_EQ(book().count("BridgeSpell"), 1) << "cancelled: the spell stays";
}

// Whether a button is enabled depends on the water; whether it builds depends also on the spell
// having a kind for that axis. A press that can't build leaves the form open, so another direction
// can still be chosen.
TEST_F(AdventureSpellCast, WithoutABridgeKindTheWayBuildsNothingAndKeepsTheSpell) {
    // This replaces the hero and world from SetUp, so the position and the water must be set after
    // it.
    load("Horizontal = 6");
    hero().setPosition({10, 10});
    land().grid()->setTerrain({10, 11}, kWater);
    land().grid()->setTerrain({11, 10}, kWater);
    book().add("BridgeSpell", 1);
    book().cast("BridgeSpell");
    ASSERT_TRUE(front<BridgeBuildingForm>());
    EXPECT_TRUE(front<BridgeBuildingForm>()->findChild("Up")->isEnabled()) << "the water can carry one";
    press("Up");
    EXPECT_TRUE(front<BridgeBuildingForm>()) << "the form stays";
    EXPECT_EQ(land().terrainKind({10, 11}), kWater);
    EXPECT_EQ(book().count("BridgeSpell"), 1);
    press("Right");
    EXPECT_EQ(land().terrainKind({11, 10}), kBridgeAcross) << "the other axis has its kind";
    EXPECT_EQ(book().count("BridgeSpell"), 0);
}

TEST_F(AdventureSpellCast, TimeStopsForValueTimesSpellPowerSteps) {
    hero().addSpellPower(1); // 2
    // Two copies, so that the count of 1 afterwards shows a cast takes one and not the whole
    // stock.
    book().add("TimeStopSpell", 2);
    EXPECT_TRUE(book().cast("TimeStopSpell"));
    // Value 3 times a spell power of 2.
    EXPECT_EQ(TimeSystem::instance().timeStop(), 6);
    EXPECT_EQ(book().count("TimeStopSpell"), 1);
    EXPECT_EQ(m_recording->received, std::vector<NarrowString>{"UpdateTimeInfo"}) << "the status shows it";
}

TEST_F(AdventureSpellCast, FindVillainWithoutAContractIsFreeAndWithOneLocatesHim) {
    // The bracketed line is the key and the line below it the text shown, so boxText() can be
    // compared with wording fixed by the test.
    ScopedLanguage language(u"[Villain not selected]\nNo contract.\n");
    book().add("FindVillainSpell", 1);
    EXPECT_FALSE(book().cast("FindVillainSpell"));
    EXPECT_EQ(boxText(), u"No contract.");
    EXPECT_TRUE(front<InfoBox>()->findChild("OK"));
    EXPECT_EQ(book().count("FindVillainSpell"), 1);
    EXPECT_TRUE(s_seamCalls.empty());
    // Takes the first box away so that the second cast starts with a bare form.
    front<InfoBox>()->removeFromParent();

    hero().setContract(4);
    // Checked first, since otherwise a villain who was already located would let the test pass
    // without the spell doing anything.
    ASSERT_FALSE(VillainRegistry::instance().find(4)->isLocated());
    EXPECT_TRUE(book().cast("FindVillainSpell"));
    EXPECT_TRUE(VillainRegistry::instance().find(4)->isLocated());
    EXPECT_EQ(s_seamCalls, std::vector<const char*>{"contract"}) << "his contract shows where he is";
    EXPECT_EQ(book().count("FindVillainSpell"), 0);
}

TEST_F(AdventureSpellCast, InstantArmyJoinsItsSquadOrFindsNoRoom) {
    ScopedLanguage language(u"[<UNITS> have joined to your army.]\nJoined: <UNITS>\n"
                            u"[There are no open slots for this army type!]\nNo room.\n"
                            u"[Attention! Warriors are out of control:]\nThey do not obey:\n");
    // The Squire's unit is Peasants, three of them (max spells 2 + 1); his leadership holds 50.
    struct Case {
        const char* army;
        const char* after;
        const char16_t* text;
        bool spent;
    };
    // A named variable, because the rows keep pointers into it and it has to live as long as they
    // do.
    const WideString joined = u"Joined: " + armySizeText(3, "Peasants");
    // In the second row the army is full, but its 5 peasants take the 3 new ones and become 8. In
    // the third there are neither peasants nor a free slot, so the spell is kept. In the last, 49
    // + 3 = 52 is more than the 50 he can lead: they join and the spell is spent, but the warning
    // is shown instead of the greeting.
    const Case cases[] = {
        {"Archers:3", "Archers:3,Peasants:3", joined.c_str(), true},
        {"Archers:1,Wights:1,Peasants:5,Leeches:1,Demons:1",
         "Archers:1,Wights:1,Peasants:8,Leeches:1,Demons:1", joined.c_str(), true},
        {"Archers:1,Wights:1,Ghouls:1,Leeches:1,Demons:1", "Archers:1,Wights:1,Ghouls:1,Leeches:1,Demons:1",
         u"No room.", false},
        {"Peasants:49", "Peasants:52", u"They do not obey:\n - Peasants", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.army);
        hero().army()->clear();
        hero().parseArmy(c.army);
        book().add("InstantArmySpell", 1);
        EXPECT_EQ(book().cast("InstantArmySpell"), c.spent);
        EXPECT_EQ(hero().army()->toText(), c.after);
        EXPECT_EQ(boxText(), c.text);
        EXPECT_EQ(book().count("InstantArmySpell"), c.spent ? 0 : 1);
        // Removes the copy that a refused row leaves behind, so the next row again starts from
        // one.
        book().remove("InstantArmySpell", 1);
        // Each row ends with a box open; it is closed here so that boxText() can't read an old
        // one.
        form->children().front()->removeFromParent();
    }
}

TEST_F(AdventureSpellCast, RaisedControlIsValueTimesSpellPower) {
    hero().addSpellPower(2); // 3
    book().add("RaiseControlSpell", 1);
    // Taken before the cast so that only the gain is tested: Value 7 times spell power 3 is 21.
    const int before = hero().bonusLeadership();
    EXPECT_TRUE(book().cast("RaiseControlSpell"));
    EXPECT_EQ(hero().bonusLeadership(), before + 21);
    EXPECT_EQ(book().count("RaiseControlSpell"), 0);
    hero().weeklyReset();
    EXPECT_EQ(hero().bonusLeadership(), 0) << "until the week ends";
}

TEST_F(AdventureSpellCast, TheGateSpellsOpenTheirListsWhichSpendThem) {
    book().add("TownGateSpell", 1);
    book().add("CastleGateSpell", 1);
    EXPECT_FALSE(book().cast("TownGateSpell"));
    EXPECT_FALSE(book().cast("CastleGateSpell"));
    EXPECT_EQ(s_seamCalls, (std::vector<const char*>{"towns", "castles"}));
    // Neither cast takes a spell, as a player may still leave the list without choosing. The
    // spending is left to travelByGate(), tested below.
    EXPECT_EQ(book().total(), 2);
}

TEST_F(AdventureSpellCast, AGateJourneyMovesTheHeroOnceAndSpendsOneSpell) {
    struct Case {
        const char* name;
        int spells;
        int continent;
        Point cell;
        bool made;
    };
    // A journey needs a spell in the book, a continent that exists and a cell on its map. Each
    // refused row fails just one of these, so no other check can hide the one it is meant for.
    const Case cases[] = {
        {"onto another continent", 2, 1, {5, 6}, true},
        {"no spell in the book", 0, 1, {5, 6}, false},
        {"below the bottom row: a castle's gate on row 0", 2, 1, {5, -1}, false},
        {"past the right edge", 2, 0, {64, 6}, false},
        {"a continent the world lacks", 2, 2, {5, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A journey that was made has moved the hero and put him on land, so both are set back for
        // each row. Starting on water makes the change to land visible.
        hero().moveToContinent(0, {10, 10});
        hero().setTravelMode(TravelMode::Water);
        // The first row leaves one of its two spells behind; the book is emptied so that c.spells
        // is the exact stock.
        book().remove("CastleGateSpell", book().count("CastleGateSpell"));
        book().add("CastleGateSpell", c.spells);
        EXPECT_EQ(travelByGate("CastleGateSpell", c.continent, c.cell), c.made);
        EXPECT_EQ(hero().continent(), c.made ? c.continent : 0);
        EXPECT_EQ(hero().position(), (c.made ? c.cell : Point{10, 10}));
        EXPECT_EQ(hero().travelMode(), c.made ? TravelMode::Land : TravelMode::Water);
        EXPECT_EQ(book().count("CastleGateSpell"), c.made ? c.spells - 1 : c.spells);
    }
}

} // namespace
