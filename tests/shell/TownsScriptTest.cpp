// The towns script (tests/scripts/towns.txt) on copies of the default data set: played by the built
// program with its shots, and played here part by part with the game checked after each part: the town
// of Yarrowin's contract, its other services and the gold each costs, the boat beside the town, the news of
// its castle, the way back to the map, and the lists of the towns and castles visited.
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

constexpr Point kYarrowin{7, 31};
constexpr Point kVennacourt{12, 24};
const char* const kShots[] = {"town.png",          "town-contract.png", "town-news.png",
                              "contract-icon.png", "towns-list.png",    "castles-list.png"};

TownMapObj& yarrowin() {
    return static_cast<TownMapObj&>(*World::instance().location(0)->findTown("Yarrowin"));
}

CastleObj& castle(const char* id) {
    return static_cast<CastleObj&>(*World::instance().location(0)->findCastle(id));
}

// The front pop-up of the current game form, when it is of that class.
template <typename T> T* frontPopup() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form || form->children().empty())
        return nullptr;
    return dynamic_cast<T*>(form->children().front().get());
}

// The ids the shown page of the list lists, under their continents' headers.
std::vector<std::string> listed(Screen& screen) {
    std::vector<std::string> out;
    auto& form = dynamic_cast<TownsListForm&>(*screen.rootForm());
    for (const CountedRef<Widget>& child : form.shownPage()->children())
        out.push_back(child->name().empty() ? "[" + toNarrow(child->text()) + "]" : child->name());
    return out;
}

class TownsScript : public GameRunTest {};

TEST_F(TownsScript, EachPartLeavesTheGameAsThePlayerExpects) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    int gold = 0;
    int villain = -1;
    const std::map<std::string, std::function<void()>> checks = {
        {"start",
         [&] {
             ASSERT_TRUE(isActiveScreen(adventureScreen()));
             EXPECT_EQ(hero.className(), "Paladin");
             EXPECT_TRUE(hero.canUseSpells());
             EXPECT_EQ(hero.position(), (Point{11, 31}));
             // The start-up seeds the generator from the headless clock, always the same time, and the
             // towns of the first continent draw their spells first: the route is chosen from them.
             ASSERT_EQ(yarrowin().soldSpell(), "LightningSpell")
                 << "the seed sells another spell in Yarrowin: choose the route again";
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
             EXPECT_EQ(form.findChild("Item4")->text(), u"Lightning (300): 3");
             EXPECT_EQ(hero.contract(), -1);
         }},
        {"contract choice",
         [&] {
             auto* choice = frontPopup<SelectContractForm>();
             ASSERT_TRUE(choice) << "the choice opens over the square";
             EXPECT_EQ(choice->numbers(), offeredVillains());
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
             auto* held = dynamic_cast<VillainOwner*>(watched.owner().get());
             ASSERT_TRUE(held) << "Yarrowin watches a villain's castle";
             EXPECT_TRUE(held->villain()->isLocated());
             EXPECT_EQ(hero.gold(), gold);
         }},
        {"spell",
         [&] {
             EXPECT_EQ(hero.gold(), gold - 300);
             EXPECT_EQ(hero.spells()->count("LightningSpell"), 1);
             EXPECT_EQ(hero.spells()->total(), 1);
         }},
        {"boat",
         [&] {
             EXPECT_EQ(hero.gold(), gold - 300 - hero.boatRent());
             ASSERT_TRUE(hero.hasBoat());
             EXPECT_EQ(chebyshevDistance(hero.boat()->position(), kYarrowin), 1);
             EXPECT_TRUE(hero.location()->terrainFlags(hero.boat()->position()).flags & kTerrainSwim);
             EXPECT_EQ(hero.location()->objectAt(hero.boat()->position()), hero.boat());
         }},
        {"boat back",
         [&] {
             EXPECT_FALSE(hero.hasBoat());
             EXPECT_EQ(hero.gold(), gold - 300 - hero.boatRent()) << "the rent paid stays paid";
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
             EXPECT_EQ(hero.position(), (Point{8, 24}));
         }},
        {"gate",
         [&] {
             EXPECT_EQ(hero.position(), (Point{kVennacourt.x, kVennacourt.y - 1}));
             EXPECT_FALSE(castle("Vennacourt").isVisited());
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
        {"end", [&] { EXPECT_TRUE(isActiveScreen(adventureScreen())); }},
    };
    playScriptParts(app(), TOWNS_SCRIPT, checks);
}

// The town gate cast from the spell icon: its list of the towns entered, and the choice of the first,
// which puts the hero beside it. With the start-up's seed no town of Vaelmark sells the spell, so the
// hero is given one; Yarrowin is entered on foot first.
TEST_F(TownsScript, TheTownGateFromTheSpellIconTakesTheHeroBesideTheFirstTownListed) {
    ASSERT_TRUE(start());
    MainHero& hero = MainHero::instance();
    hero.setClassName("Paladin");
    hero.setName(u"Ilsa");
    hero.setDifficulty(1);
    restoreShippedMaps();
    startNewGame();
    switchScreen(adventureScreen());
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
    ASSERT_GT(chebyshevDistance(before, kYarrowin), 1);

    auto& map = dynamic_cast<Container&>(*adventureScreen()->rootForm());
    play({[&] { tapScreen(map.findChild("SpellInfo")->bounds().center()); }});
    auto* dialog = frontPopup<Container>();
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

    play({[&] { tapScreen(list.shownPage()->findChild("Yarrowin")->bounds().center()); }});
    ASSERT_TRUE(isActiveScreen(adventureScreen()));
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(chebyshevDistance(hero.position(), kYarrowin), 1) << "beside the first town";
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
    testing_support::copyDeviceData(DEVICE_ROOT, root);
    const char* dir = std::getenv("ORVANE_BINARY_DIR");
    const fs::path shots = dir ? fs::path(dir) / "program-shots" : folder.path();
    fs::create_directories(shots);
    for (const char* name : kShots)
        fs::remove(shots / name);
    const std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                                root.string() + "' --script '" + TOWNS_SCRIPT + "' 2>&1";
    auto result = testing_support::runChild({"/bin/sh", "-c", command});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");
    for (const char* name : kShots)
        EXPECT_TRUE(fs::exists(shots / name)) << name;
}

} // namespace
