// The sites of the map as the player meets them: a strand of our own by the sea, one site of each kind
// at a known cell, walked by the direction keys on the adventure screen of the default data set, each
// site shown on its cell as its picture alone shows it, then the game saved and loaded again.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRunSupport.h"
#include "engine/gui/NumField.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/ArmyEncounterDialog.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/EnemyArmy.h"
#include "game/world/GameMaps.h"
#include "game/world/JoinOfferDialog.h"
#include "game/world/JoiningArmy.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/NewGame.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/RecruitScreen.h"
#include "game/world/SaveGame.h"
#include "game/world/SignMapObj.h"
#include "game/world/TimeSystem.h"
#include "game/world/TownMapObj.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "platform/Script.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ObjectLines.h"

namespace {

// The strand: a land strip three cells wide (y 10 to 12, x 3 to 30) in the sea, the path along y 11.
// North of the path the town, the dwelling, a water notch for the boat and the wandering army.
constexpr Point kStart{6, 11};
constexpr Point kSign{8, 11};
constexpr Point kTown{10, 12};
constexpr Point kDwelling{12, 12};
constexpr Point kBand{14, 11};
constexpr Point kBoat{20, 12};
constexpr Point kArmy{22, 12};
constexpr int kWater = 0, kGrass = 3, kTownTile = 14, kSignpost = 15;

const char* const kSignText = "Bands roam these fields. Some would gladly march with you.";

std::string strandConfig() {
    return std::string("Maps {\n Strand {\n  Index = 0\n  X0 = 4 Y0 = 9\n"
                       "  EnemyIcon = \"Img\\\\Army\\\\Armies.Layer 1\"\n  MapIcon = \"Img\\\\Inv\\\\A5\"\n"
                       "  Enemies {\n   StdDef = \"0\"\n   CastleDef = \"0\"\n   Legends {\n"
                       "    0 { Weight = 1 Peasants { Count = 12 } }\n   }\n  }\n"
                       "  Signs {\n   0 { Text = \"") +
           kSignText +
           "\" X = 8 Y = 11 }\n  }\n"
           "  Towns {\n   Ostrevin { Castle = \"Keldraith\" X = 10 Y = 12 }\n  }\n"
           "  Armies {\n   000 { X = 22 Y = 12 }\n  }\n"
           "  Misc {\n   Warrens { Type = \"WarriorsSource\" X = 12 Y = 12 Units = \"Peasants\" }\n  }\n"
           " }\n}\n";
}

std::string strandTerrain() {
    std::string bytes(std::size_t{kMapCells}, char{kWater});
    auto set = [&](Point cell, int kind) { bytes[size_t((63 - cell.y) * 64 + cell.x)] = char(kind); };
    for (int y = 10; y <= 12; ++y)
        for (int x = 3; x <= 30; ++x)
            set({x, y}, kGrass);
    set(kSign, kSignpost);
    set(kTown, kTownTile);
    set(kBoat, kWater);
    return bytes;
}

// The battles asked for.
std::vector<const Army*> s_battles;
std::vector<const TownMapObj*> s_townScreens;

NarrowString tile(int kind) {
    return formatString("Terr\\%03d", kind);
}

Location& strand() {
    return *World::instance().location(0);
}

std::vector<std::string> objects() {
    return objectLines(strand());
}

// The hero's part of the game's state.
std::string heroState() {
    const MainHero& hero = MainHero::instance();
    return std::to_string(hero.position().x) + "," + std::to_string(hero.position().y) + " mode " +
           std::to_string(int(hero.travelMode())) + " gold " + std::to_string(hero.gold()) + " [" +
           hero.army()->toText() + "]";
}

template <typename Box> Box* openBox() {
    CountedRef<GameForm> form = GameForm::current();
    if (!form)
        return nullptr;
    for (const CountedRef<Widget>& child : form->children())
        if (auto* box = dynamic_cast<Box*>(child.get()))
            return box;
    return nullptr;
}

void tapButton(MessageBoxForm& box, const char* button) {
    CountedRef<Widget> widget = box.findChild(button);
    ASSERT_TRUE(widget) << button;
    Point at = widget->bounds().center();
    platform::headless::tap(at.x, at.y, platform::headless::Coords::Landscape);
}

class SitesWalk : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        m_seams = worldSeams();
        s_battles.clear();
        s_townScreens.clear();
        MainHero::instance() = MainHero();
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        worldSeams() = m_seams;
        World::instance().clear();
        MainHero::instance() = MainHero();
        TimeSystem::instance() = TimeSystem();
        GameRunTest::TearDown();
    }

    // A Knight's new game moved onto the strand, at its west end, on the adventure screen; the battle
    // and the town screen are recorded.
    void newGameOnTheStrand() {
        ASSERT_TRUE(start());
        startShippedGame("Knight");
        MainHero& hero = MainHero::instance();
        worldSeams().startCombat = [](BattleKind, const CountedRef<Army>& enemy) {
            s_battles.push_back(enemy.get());
        };
        worldSeams().showTownScreen = [](const CountedRef<TownMapObj>& town) {
            s_townScreens.push_back(town.get());
        };
        device.put("Terr/Strand.ovmap", strandTerrain());
        // The strand's map text, as random maps give theirs, goes with the saved game.
        mergeGameMaps(strandConfig());
        LocationList list{makeRef<Location>()};
        World::instance().assign(list);
        strand().loadContents(0, "Strand", Dispatcher::findNode(rootDispatcher(), "Maps.Strand"));
        hero.moveToContinent(0, kStart);
        hero.placeSceptre();
        hero.createBoat(kBoat);
        CountedRef<JoiningArmy> band = makeRef<JoiningArmy>();
        band->setPosition(kBand);
        band->army()->parse("Briarlings:7");
        strand().addObject(band);
        // Days to spare before the week's end, which opens its boxes.
        TimeSystem::instance().setDaysLeft(104);
        switchScreen(adventureScreen());
    }
    // The screen corner of a map cell in the view around the hero.
    static Point cornerOf(Point cell) {
        const Point hero = MainHero::instance().position();
        return {(cell.x - hero.x + 2) * 48, (2 - (cell.y - hero.y)) * 48};
    }
    static void draw() { renderFrame(adventureScreen()->rootForm().get()); }
    static void key(UINT virtualKey) { platform::headless::pressKey(virtualKey); }
    static void steps(UINT virtualKey, int n, std::vector<std::function<void()>>& walk) {
        for (int i = 0; i < n; ++i)
            walk.push_back([virtualKey] { key(virtualKey); });
    }

    WorldSeams m_seams;
};

TEST_F(SitesWalk, EachSiteMeetsTheHeroOnTheStrandAndTheGameSavesAndLoadsAlike) {
    newGameOnTheStrand();
    MainHero& hero = MainHero::instance();
    const int gold = hero.gold();
    const std::string startArmy = hero.army()->toText();
    RecruitDwelling* dwelling = nullptr;
    for (int i = 0; i < strand().objectCount(); ++i)
        if (auto* found = dynamic_cast<RecruitDwelling*>(strand().object(i).get()))
            dwelling = found;
    ASSERT_NE(dwelling, nullptr);
    auto& town = static_cast<TownMapObj&>(*strand().findTown("Ostrevin"));
    EnemyArmy* army = nullptr;
    for (int i = 0; i < strand().objectCount(); ++i)
        if (strand().object(i)->factory().key() == "Enemy")
            army = static_cast<EnemyArmy*>(strand().object(i).get());
    ASSERT_NE(army, nullptr);
    int stepsBeforeBoat = 0, daysBeforeBoat = 0;
    std::vector<std::string> saved;
    std::string savedHero;

    std::vector<std::function<void()>> walk = {
        [&] {
            draw();
            // The sign and the town draw nothing: their cells show their terrain.
            EXPECT_EQ(shownCell(cornerOf(kSign)), picturesAlone({tile(kSignpost)}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        // The sign: its popup while the hero stands on it.
        [&] {
            EXPECT_EQ(hero.position(), kSign);
            auto* popup = openBox<SignPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->findChild("Text")->text(), toWide(kSignText));
            draw();
            if (const char* dir = std::getenv("ORVANE_BINARY_DIR"))
                platform::headless::saveDisplayPng(std::string(dir) + "/sites-walk-sign.png");
            key(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(openBox<SignPopup>(), nullptr) << "gone a step later";
            draw();
            EXPECT_EQ(shownCell(cornerOf(kTown)), picturesAlone({tile(kTownTile)}));
            key(VK_RIGHT);
        },
        // The town: the hero stays off its cell; the visit marks it.
        [&] { key(VK_UP); },
        [&] {
            EXPECT_EQ(hero.position(), (Point{10, 11}));
            EXPECT_TRUE(town.isVisited());
            EXPECT_EQ(s_townScreens, std::vector<const TownMapObj*>{&town});
            draw();
            EXPECT_EQ(shownCell(cornerOf(kDwelling)), picturesAlone({tile(dwelling->unit().source->terr)}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        // The dwelling: its recruit form; three more by the right key, and esc hires them.
        [&] { key(VK_UP); },
        [&] {
            ASSERT_TRUE(isActiveScreen(&RecruitScreen::instance()));
            draw();
            if (const char* dir = std::getenv("ORVANE_BINARY_DIR"))
                platform::headless::saveDisplayPng(std::string(dir) + "/sites-walk-recruit.png");
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        [&] { key(VK_RIGHT); },
        [&] {
            auto* count = dynamic_cast<NumField*>(
                static_cast<Container&>(*RecruitScreen::instance().rootForm()).findChild("Count").get());
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->value(), 3);
            key(VK_ESCAPE);
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_EQ(hero.position(), (Point{12, 11}));
            EXPECT_EQ(hero.army()->toText(), startArmy + ",Peasants:3");
            EXPECT_EQ(hero.gold(), gold - 3 * dwelling->unit().cost);
            EXPECT_EQ(dwelling->available(), dwelling->unit().avail - 3);
            draw();
            EXPECT_EQ(shownCell(cornerOf(kBand)), picturesAlone({tile(kGrass), strand().enemyIconName()}));
            key(VK_RIGHT);
        },
        // The joining band woke when the hero came two cells near; now it comes to him with its offer,
        // accepted, and leaves the map.
        [&] {
            EXPECT_EQ(hero.position(), (Point{13, 11}));
            auto* offer = openBox<JoinOfferDialog>();
            ASSERT_NE(offer, nullptr);
            tapButton(*offer, "Accept");
        },
        [&] {
            EXPECT_EQ(openBox<JoinOfferDialog>(), nullptr);
            EXPECT_EQ(hero.army()->toText(), startArmy + ",Peasants:3,Briarlings:7");
            for (int i = 0; i < strand().objectCount(); ++i)
                EXPECT_EQ(strand().object(i)->factory().key() == "Join", false);
            key(VK_RIGHT);
        },
    };
    // On towards the army: it wakes when the hero comes two cells near.
    steps(VK_RIGHT, 6, walk);
    walk.push_back([&] {
        EXPECT_EQ(hero.position(), (Point{20, 11}));
        EXPECT_EQ(army->chaseState(), EnemyArmy::ChaseState::Awake);
        EXPECT_EQ(army->position(), kArmy);
        draw();
        EXPECT_EQ(shownCell(cornerOf(kArmy)), picturesAlone({tile(kGrass), strand().enemyIconName()}));
        EXPECT_EQ(shownCell(cornerOf(kBoat)), picturesAlone({tile(kWater), "Img\\Main\\sail.Layer 1"}));
        // Waiting: the army comes a cell nearer, then reaches the hero and shows what the scouts see.
        key(VK_SPACE);
    });
    walk.push_back([&] {
        EXPECT_EQ(chebyshevDistance(army->position(), hero.position()), 1);
        EXPECT_NE(army->position(), kArmy);
        EXPECT_EQ(openBox<ArmyEncounterDialog>(), nullptr);
        key(VK_SPACE);
    });
    walk.push_back([&] {
        auto* encounter = openBox<ArmyEncounterDialog>();
        ASSERT_NE(encounter, nullptr);
        EXPECT_EQ(encounter->enemy(), army->army());
        draw();
        if (const char* dir = std::getenv("ORVANE_BINARY_DIR"))
            platform::headless::saveDisplayPng(std::string(dir) + "/sites-walk-army.png");
        tapButton(*encounter, "Cancel");
    });
    // The boat: boarding it puts the hero at sea on its cell, and takes no time.
    walk.push_back([&] {
        EXPECT_EQ(openBox<ArmyEncounterDialog>(), nullptr);
        EXPECT_TRUE(s_battles.empty());
        stepsBeforeBoat = TimeSystem::instance().stepsToday();
        daysBeforeBoat = TimeSystem::instance().daysLeft();
        key(VK_UP);
    });
    walk.push_back([&] {
        EXPECT_EQ(hero.position(), kBoat);
        EXPECT_EQ(hero.travelMode(), TravelMode::Water);
        EXPECT_EQ(TimeSystem::instance().stepsToday(), stepsBeforeBoat);
        EXPECT_EQ(TimeSystem::instance().daysLeft(), daysBeforeBoat);
        // Saved, then loaded into a game in play that has been played on.
        saved = objects();
        savedHero = heroState();
        CurrentSaveName::set("strand");
        saveGame();
        key(VK_DOWN);
    });
    walk.push_back([&] {
        EXPECT_NE(heroState(), savedHero);
        EXPECT_NO_FATAL(loadGame("strand"));
        switchScreen(adventureScreen());
    });
    walk.push_back([&] {
        EXPECT_EQ(heroState(), savedHero);
        EXPECT_EQ(objects(), saved);
        EXPECT_EQ(TimeSystem::instance().stepsToday(), stepsBeforeBoat);
    });
    play(walk);
}

// The same walk as an input script with a shot at each site; the shots land in the folder the tests run in.
TEST_F(SitesWalk, TheWalkAsAnInputScriptLeavesTheHeroAtSeaWithEachSiteMet) {
    newGameOnTheStrand();
    std::ifstream in(SITES_WALK_SCRIPT);
    std::string script((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(script.empty());
    MainHero& hero = MainHero::instance();
    const std::string startArmy = hero.army()->toText();
    std::string error;
    ASSERT_TRUE(platform::runScriptText(script, error)) << error;
    app().run();
    EXPECT_EQ(hero.position(), kBoat);
    EXPECT_EQ(hero.travelMode(), TravelMode::Water);
    EXPECT_EQ(hero.army()->toText(), startArmy + ",Peasants:3,Briarlings:7");
    EXPECT_TRUE(static_cast<TownMapObj&>(*strand().findTown("Ostrevin")).isVisited());
    EXPECT_TRUE(s_battles.empty());
    EXPECT_EQ(openBox<MessageBoxForm>(), nullptr);
}

} // namespace
