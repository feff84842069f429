// The towns script (tests/scripts/towns.txt) on copies of the default data set: played by the built
// program with its shots, and played here part by part with the game checked after each part: the
// contract taken in Yarrowin, the services of two towns and the gold each costs, the boat beside the
// town, the news of its castle, the way back to the map, the lists of the towns and castles visited,
// the town gate's journey and the bridge over the channel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "GameRunSupport.h"
#include "ScriptParts.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/GameMaps.h"
#include "game/world/GateListScreen.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/NewGame.h"
#include "game/world/SelectContractForm.h"
#include "game/world/SiegePromptBox.h"
#include "game/world/TownForm.h"
#include "game/world/TownMapObj.h"
#include "game/world/TownVisitScreen.h"
#include "game/world/World.h"
#include "platform/Script.h"
#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// Map squares that the checks measure the hero and the boat against, such as {8, 31} for the
// square just east of Yarrowin.
constexpr Point kYarrowin{7, 31};
constexpr Point kVennacourt{12, 24};
constexpr Point kQuillbrook{9, 23};
// "Spells.Adventure.BridgeSpell.Horizontal" of the default data.
constexpr int kHorizontalBridge = 67;
// File names the script gives its shots. The program test deletes each one beforehand and expects
// it back afterwards, so a shot renamed in the script must be renamed here too.
const char* const kShots[] = {"town.png",          "town-contract.png",  "town-news.png",
                              "contract-icon.png", "towns-list.png",     "town-gate-bought.png",
                              "castles-list.png",  "town-gate-list.png", "bridge-form.png",
                              "bridge.png",        "bridge-crossed.png"};

// Searches location 0 afresh on each call. Neither the search result nor the cast is checked, so
// the id must name a town of that location.
TownMapObj& town(const char* id) {
    return static_cast<TownMapObj&>(*World::instance().location(0)->findTown(id));
}

TownMapObj& yarrowin() {
    return town("Yarrowin");
}

TownMapObj& quillbrook() {
    return town("Quillbrook");
}

// The castle counterpart of `town`, with the same precondition on the id.
CastleObj& castle(const char* id) {
    return static_cast<CastleObj&>(*World::instance().location(0)->findCastle(id));
}

// The front pop-up of the current game form, when it is of that class.
template <typename T> T* frontPopup() {
    CountedRef<GameForm> form = GameForm::current();
    // Calling `front()` on an empty list is undefined, so a missing form and a form without
    // children both give null here.
    if (!form || form->children().empty())
        return nullptr;
    // A front child of another class gives null as well, so a null result does not prove that
    // nothing is open. The pointer is borrowed: the form's child list keeps the object alive, not
    // the caller.
    return dynamic_cast<T*>(form->children().front().get());
}

// The ids the shown page of the list lists, under their continents' headers.
std::vector<std::string> listed(Screen& screen) {
    std::vector<std::string> out;
    // The towns' and the castles' lists are both read through this form class; the reference cast
    // throws `std::bad_cast` when the screen shows another form.
    auto& form = dynamic_cast<TownsListForm&>(*screen.rootForm());
    // A child without a name counts as a header and its text goes in brackets: a header reading
    // Vaelmark followed by the town Yarrowin gives {"[Vaelmark]", "Yarrowin"}.
    for (const CountedRef<Widget>& child : form.shownPage()->children())
        out.push_back(child->name().empty() ? "[" + toNarrow(child->text()) + "]" : child->name());
    return out;
}

class TownsScript : public GameRunTest {};

// The checks build on each other through the locals captured by reference: `start` records the
// gold, `contract choice` the villain and `gate` the new gold base. A part moved or dropped in the
// script therefore affects the checks of the parts after it.
TEST_F(TownsScript, EachPartLeavesTheGameAsThePlayerExpects) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    // Set once in `start` and left alone, so the later checks subtract the whole spending so far
    // rather than the last price.
    int gold = 0;
    // Starts as -1, the value the hero reports without a contract.
    int villain = -1;
    // The gold after the week's report, which pays the week's income.
    int weekGold = 0;
    // The keys must match the part names in the script. The map sorts them by name, so the order
    // written here carries no meaning.
    const std::map<std::string, std::function<void()>> checks = {
        {"start",
         [&] {
             // A failed ASSERT inside a check returns from that lambda only, not from the test
             // body.
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.className(), "Paladin");
             EXPECT_TRUE(hero.canUseSpells());
             EXPECT_EQ(hero.position(), (Point{11, 31}));
             // The script seeds the generator before the new game spreads the spells over the towns:
             // the route is chosen from the towns that sell the bridge and the town gate.
             ASSERT_EQ(yarrowin().soldSpell(), "BridgeSpell")
                 << "the seed sells another spell: choose it again";
             ASSERT_EQ(quillbrook().soldSpell(), "TownGateSpell")
                 << "the seed sells another spell: choose it again";
             // Recorded as false here so that the true value in the `town` check shows that
             // entering made the difference.
             EXPECT_FALSE(yarrowin().isVisited());
             gold = hero.gold();
         }},
        {"town",
         [&] {
             ASSERT_TRUE(isActiveScreen(&TownVisitScreen::instance()));
             auto& form = dynamic_cast<TownForm&>(*TownVisitScreen::instance().rootForm());
             EXPECT_EQ(form.town().get(), &yarrowin());
             EXPECT_TRUE(yarrowin().isVisited());
             EXPECT_EQ(hero.position(), (Point{kYarrowin.x + 1, kYarrowin.y}))
                 << "the town keeps the hero out";
             // The price in the label, 500, is the amount the `spell` check expects to be gone.
             EXPECT_EQ(form.findChild("Item4")->text(), u"Bridge (500): 3");
             EXPECT_EQ(hero.contract(), -1);
         }},
        {"contract choice",
         [&] {
             auto* choice = frontPopup<SelectContractForm>();
             ASSERT_TRUE(choice) << "the choice opens over the square";
             EXPECT_EQ(choice->numbers(), offeredVillains());
             // Guards the index below: an empty offer would have no first villain. The `contract`
             // check then expects that the script accepted this first one.
             ASSERT_FALSE(choice->numbers().empty());
             villain = choice->numbers()[0];
         }},
        {"contract",
         [&] {
             EXPECT_FALSE(frontPopup<SelectContractForm>()) << "OK closed the choice";
             EXPECT_EQ(hero.contract(), villain);
             EXPECT_EQ(hero.gold(), gold) << "a contract costs nothing";
             EXPECT_TRUE(isActiveScreen(&TownVisitScreen::instance()));
         }},
        {"news",
         [&] {
             EXPECT_FALSE(frontPopup<MessageBoxForm>()) << "OK closed the news";
             CastleObj& watched = castle(yarrowin().castle().c_str());
             EXPECT_TRUE(watched.flags() & kCastleGarrisonKnown);
             // The castle may have an owner of another class, in which case the garrison flag is
             // the only thing checked; a villain holding it must also have become located.
             if (auto* held = dynamic_cast<VillainOwner*>(watched.owner().get())) {
                 EXPECT_TRUE(held->villain()->isLocated());
             }
             EXPECT_EQ(hero.gold(), gold);
         }},
        {"spell",
         [&] {
             EXPECT_EQ(hero.gold(), gold - 500);
             EXPECT_EQ(hero.spells()->count("BridgeSpell"), 1);
             // Together with the count above, this shows that the purchase is the hero's only
             // spell.
             EXPECT_EQ(hero.spells()->total(), 1);
         }},
        {"boat",
         [&] {
             EXPECT_EQ(hero.gold(), gold - 500 - hero.boatRent());
             ASSERT_TRUE(hero.hasBoat());
             // Chebyshev distance is the larger of the two axis differences, so 1 means one of the
             // eight squares around the town: {8, 32} would give max(1, 1) = 1, the town's own
             // square 0.
             EXPECT_EQ(chebyshevDistance(hero.boat()->position(), kYarrowin), 1);
             EXPECT_TRUE(hero.location()->terrainFlags(hero.boat()->position()).flags & kTerrainSwim);
             // The hero's boat and the map's record of that square must be the same object, not
             // just two boats at equal positions.
             EXPECT_EQ(hero.location()->objectAt(hero.boat()->position()), hero.boat());
         }},
        {"boat back",
         [&] {
             EXPECT_FALSE(hero.hasBoat());
             EXPECT_EQ(hero.gold(), gold - 500 - hero.boatRent()) << "the rent paid stays paid";
             EXPECT_TRUE(isActiveScreen(&TownVisitScreen::instance()));
         }},
        {"left",
         [&] {
             EXPECT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.contract(), villain) << "the contract outlasts the visit";
         }},
        {"towns list",
         [&] {
             ASSERT_TRUE(isActiveScreen(&townGateScreen()));
             EXPECT_EQ(listed(townGateScreen()), (std::vector<std::string>{"[Vaelmark]", "Yarrowin"}));
         }},
        {"map", [&] { EXPECT_TRUE(isActiveScreen(adventureScreen())); }},
        {"south",
         [&] {
             // The hero now stands diagonally beside Quillbrook at {9, 23}.
             EXPECT_EQ(hero.position(), (Point{8, 24}));
         }},
        {"gate spell",
         [&] {
             ASSERT_TRUE(isActiveScreen(&TownVisitScreen::instance()));
             EXPECT_EQ(dynamic_cast<TownForm&>(*TownVisitScreen::instance().rootForm()).town().get(),
                       &quillbrook());
             // The expected square is {9, 24}, just south of the town.
             EXPECT_EQ(hero.position(), (Point{kQuillbrook.x, kQuillbrook.y + 1}));
             // Everything paid since `start`: 500 for the bridge, one boat rent, which was not
             // refunded, and 800 for the town gate.
             EXPECT_EQ(hero.gold(), gold - 500 - hero.boatRent() - 800);
             EXPECT_EQ(hero.spells()->count("TownGateSpell"), 1);
             EXPECT_EQ(hero.spells()->total(), 2);
         }},
        {"gate",
         [&] {
             // That is {12, 23}, just north of the castle. The `siege` check expects the same
             // square, so the visit is recorded without the hero moving onto the castle.
             EXPECT_EQ(hero.position(), (Point{kVennacourt.x, kVennacourt.y - 1}));
             EXPECT_FALSE(castle("Vennacourt").isVisited());
             // From here on the old base no longer fits the balance, so the `town gate` check
             // compares with this one.
             weekGold = hero.gold();
         }},
        {"siege",
         [&] {
             ASSERT_TRUE(frontPopup<SiegePromptBox>());
             EXPECT_TRUE(castle("Vennacourt").isVisited());
             EXPECT_EQ(hero.position(), (Point{kVennacourt.x, kVennacourt.y - 1}));
         }},
        {"castles list",
         [&] {
             ASSERT_TRUE(isActiveScreen(&castleGateScreen()));
             EXPECT_EQ(listed(castleGateScreen()), (std::vector<std::string>{"[Vaelmark]", "Vennacourt"}));
         }},
        {"map again", [&] { EXPECT_TRUE(isActiveScreen(adventureScreen())); }},
        {"town gate list",
         [&] {
             ASSERT_TRUE(isActiveScreen(&townGateScreen())) << "the cast opens the list";
             // Quillbrook comes first although Yarrowin was entered earlier, so the expected order
             // is not the order of the visits.
             EXPECT_EQ(listed(townGateScreen()),
                       (std::vector<std::string>{"[Vaelmark]", "Quillbrook", "Yarrowin"}));
             auto& list = dynamic_cast<TownsListForm&>(*townGateScreen().rootForm());
             EXPECT_EQ(list.findChild("Count")->text(), u"Spells available: 1");
             EXPECT_EQ(hero.spells()->count("TownGateSpell"), 1) << "spent only once a town is chosen";
         }},
        {"town gate",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.continent(), 0);
             EXPECT_EQ(chebyshevDistance(hero.position(), kYarrowin), 1) << "beside the first town entered";
             EXPECT_EQ(hero.spells()->count("TownGateSpell"), 0);
             EXPECT_EQ(hero.gold(), weekGold) << "the journey costs no gold";
         }},
        {"channel",
         [&] {
             // The west bank: the bridge is expected on x 19 and 20 of this row, and the hero
             // lands at x 21.
             EXPECT_EQ(hero.position(), (Point{18, 32}));
         }},
        {"bridge",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen())) << "the bridge form closed";
             EXPECT_EQ(hero.location()->terrainKind({19, 32}), kHorizontalBridge);
             EXPECT_EQ(hero.location()->terrainKind({20, 32}), kHorizontalBridge);
             EXPECT_NE(hero.location()->terrainKind({21, 32}), kHorizontalBridge) << "the far bank is land";
             EXPECT_EQ(hero.spells()->count("BridgeSpell"), 0);
             // Casting lays the bridge but leaves the hero where he stood; the crossing belongs to
             // `across`.
             EXPECT_EQ(hero.position(), (Point{18, 32}));
         }},
        {"across",
         [&] {
             EXPECT_EQ(hero.position(), (Point{21, 32}));
             // Land mode shows that the channel was crossed on foot over the bridge and not by
             // boat.
             EXPECT_EQ(hero.travelMode(), TravelMode::Land);
             // Both purchased spells, the town gate and the bridge, have been used up by now.
             EXPECT_EQ(hero.spells()->total(), 0);
         }},
    };
    // The checks hold references to the locals above, so they may only be called while this test
    // body is running.
    playScriptParts(app(), TOWNS_SCRIPT, checks);
}

// The town gate cast from the spell icon: its list of the towns entered, and the choice of the first,
// which puts the hero beside it, in a game of the start-up's own seed: there no town of Vaelmark sells
// the spell, so the hero is given one; Yarrowin is entered on foot first.
TEST_F(TownsScript, TheTownGateFromTheSpellIconTakesTheHeroBesideTheFirstTownListed) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    hero.setClassName("Paladin");
    hero.setName(u"Ilsa");
    hero.setDifficulty(1);
    restoreShippedMaps();
    startNewGame();
    switchScreen(adventureScreen());
    // From {11, 31}, the starting square checked in the script test, four steps left reach x 7,
    // which is Yarrowin. The tap then has to bring the map back, as the assertions after `play`
    // confirm.
    std::vector<std::function<void()>> walk;
    for (int i = 0; i < 4; ++i)
        walk.push_back([] { platform::headless::pressKey(VK_LEFT); });
    walk.push_back([] { tapScreen({20, 120}); });
    play(walk);
    ASSERT_TRUE(yarrowin().isVisited());
    ASSERT_TRUE(isActiveScreen(adventureScreen()));
    hero.spells()->add("TownGateSpell", 1);
    // Eastwards to the channel, away from the town.
    play({[] { platform::headless::pressKey(VK_RIGHT); }, [] { platform::headless::pressKey(VK_RIGHT); },
          [] { platform::headless::pressKey(VK_RIGHT); }, [] { platform::headless::pressKey(VK_RIGHT); }});
    const Point before = hero.position();
    // Without this distance the final check, that the hero is one square from Yarrowin, could pass
    // with no journey at all.
    ASSERT_GT(chebyshevDistance(before, kYarrowin), 1);

    auto& map = dynamic_cast<Container&>(*adventureScreen()->rootForm());
    // Taps aim at the centre of the widget's current bounds, so moving the icon in the layout does
    // not break the test.
    play({[&] { tapScreen(map.findChild("SpellInfo")->bounds().center()); }});
    auto* dialog = frontPopup<Container>();
    // Covers both a dialog that did not open and one without the item, since the lines below
    // dereference both.
    ASSERT_TRUE(dialog && dialog->findChild("Item3"));
    ASSERT_TRUE(dialog->findChild("Item3")->isEnabled());
    play({[&] { tapScreen(dialog->findChild("Item3")->bounds().center()); }});
    ASSERT_TRUE(isActiveScreen(&townGateScreen())) << "the cast opens the list";
    EXPECT_EQ(listed(townGateScreen()), (std::vector<std::string>{"[Vaelmark]", "Yarrowin"}));
    EXPECT_EQ(hero.spells()->count("TownGateSpell"), 1) << "spent only once a town is chosen";
    auto& list = dynamic_cast<TownsListForm&>(*townGateScreen().rootForm());
    EXPECT_EQ(list.findChild("Count")->text(), u"Spells available: 1");
    play({[] { renderFrame(townGateScreen().rootForm().get()); }});
    saveRunShot("town-gate-list.png");

    // Rows carry the town's id as their name, which is how the row is found on the shown page.
    play({[&] { tapScreen(list.shownPage()->findChild("Yarrowin")->bounds().center()); }});
    ASSERT_TRUE(isActiveScreen(adventureScreen()));
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(chebyshevDistance(hero.position(), kYarrowin), 1) << "beside the first town";
    // Being adjacent is not enough: the arrival square must also be one the hero can stand on.
    EXPECT_TRUE(hero.location()->isFreeWalkable(hero.position()));
    EXPECT_EQ(hero.spells()->count("TownGateSpell"), 0);
    play({[] { renderFrame(adventureScreen()->rootForm().get()); }});
    saveRunShot("town-gate-arrival.png");
}

// The same script played by the built program on a fresh copy of the default data set; its shots land
// in a folder of their own in the build folder.
TEST(TownsScriptProgram, TheBuiltProgramPlaysItToTheEndWithItsShots) {
    testing_support::TempFolder folder;
    const fs::path root = folder.path() / "device";
    // The program runs on this copy, so whatever it writes under its root leaves the default data
    // set unchanged and disappears with the temporary folder.
    testing_support::copyDeviceData(DEVICE_ROOT, root);
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    // Without the environment variable the shots go to the temporary folder and are deleted with
    // it when the test ends.
    const fs::path shots = dir ? fs::path(dir) / "program-shots" : folder.path();
    fs::create_directories(shots);
    // The build folder outlives the run, so a shot left from an earlier one would satisfy the
    // existence check below. Removing a file that is not there is no error.
    for (const char* name : kShots)
        fs::remove(shots / name);
    // The `cd` makes relative shot names land in the shots folder. `exec` replaces the shell with
    // the program, so the exit status, and the kill `runChild` sends after its time limit, concern
    // the program itself. `2>&1` is needed because `runChild` pipes standard output only.
    const std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                                root.string() + "' --script '" + TOWNS_SCRIPT + "' 2>&1";
    auto result = testing_support::runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    // With both streams merged, a single warning printed by the program fails the test even when
    // it exits with 0.
    EXPECT_EQ(result.output, "");
    for (const char* name : kShots)
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

} // namespace
