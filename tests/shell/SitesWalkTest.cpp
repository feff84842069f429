// The sites of the map as the player meets them: a strand of our own by the sea, one site of each kind
// at a known cell, walked by the direction keys on the adventure screen of the default data set, each
// site shown on its cell as its picture alone shows it, then the game saved and loaded again.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <typeinfo>

#include "GameRunSupport.h"
#include "engine/gui/NumField.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/OverviewMap.h"
#include "game/world/ArmyEncounterDialog.h"
#include "game/world/ArtObj.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/EnemyArmy.h"
#include "game/world/GameMaps.h"
#include "game/world/JoinOfferDialog.h"
#include "game/world/JoiningArmy.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapCompleteBox.h"
#include "game/world/MapGrid.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/NewGame.h"
#include "game/world/NextMapObj.h"
#include "game/world/RandomBonus.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/RecruitScreen.h"
#include "game/world/RndBonusObj.h"
#include "game/world/SaveGame.h"
#include "game/world/ShowMapObj.h"
#include "game/world/SignMapObj.h"
#include "game/world/TeachSpellObj.h"
#include "game/world/TeachSpellScreen.h"
#include "game/world/TeleportObj.h"
#include "game/world/TimeSystem.h"
#include "game/world/TownMapObj.h"
#include "game/world/World.h"
#include "game/world/WorldSeams.h"
#include "platform/Script.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/ObjectLines.h"

namespace {

// The strand: a land strip three cells wide (y 10 to 12, x 3 to 40) in the sea, the path along y 11.
// Beside the path, north or south, the sites that keep the hero off their cells; on it, those he
// steps onto. The hero starts at its west end; the second continent is open sea.
constexpr Point kStart{4, 11};
constexpr Point kTeacher{5, 12};
constexpr Point kChest{6, 11};
constexpr Point kArtifact{8, 11};
constexpr Point kTeleport{10, 12};
constexpr Point kPartner{12, 10};
constexpr Point kShowMap{14, 11};
constexpr Point kNextMap{16, 11};
constexpr Point kSign{18, 11};
constexpr Point kTown{20, 12};
constexpr Point kDwelling{22, 12};
constexpr Point kBand{24, 11};
constexpr Point kBoat{30, 12};
constexpr Point kArmy{32, 12};
constexpr int kWater = 0, kGrass = 3, kTownTile = 14, kSignpost = 15;
// The Knight's starting gold; the teacher's price is one more.
constexpr int kKnightGold = 7000;
// What the chest gives as gold: four points of leadership at 50 each.
constexpr int kChestGold = 200;

const char* const kSignText = "Bands roam these fields. Some would gladly march with you.";

std::string strandConfig() {
    return formatString(
        "Maps {\n Strand {\n  Index = 0\n  X0 = 4 Y0 = 9\n"
        "  EnemyIcon = \"Img\\\\Army\\\\Armies.Layer 1\"\n  MapIcon = \"Img\\\\Inv\\\\A5\"\n"
        "  Enemies {\n   StdDef = \"0\"\n   CastleDef = \"0\"\n   Legends {\n"
        "    0 { Weight = 1 Peasants { Count = 12 } }\n   }\n  }\n"
        "  BonusDef {\n   GoldWeight = 1\n   LeadMin = 4 LeadMax = 4 LeadFactor = 2 LeadCost = 50\n  }\n"
        "  Bonuses { }\n"
        "  Signs {\n   0 { Text = \"%s\" X = %d Y = %d }\n  }\n"
        "  Towns {\n   Ostrevin { Castle = \"Keldraith\" X = %d Y = %d }\n  }\n"
        "  Armies {\n   000 { X = %d Y = %d }\n  }\n"
        "  Misc {\n"
        "   Warrens { Type = \"WarriorsSource\" X = %d Y = %d Units = \"Peasants\" }\n"
        "   Velmora { Type = \"TeachSpells\" X = %d Y = %d Cost = %d }\n"
        "  }\n"
        " }\n"
        " Isle {\n  Index = 1\n  X0 = 4 Y0 = 9\n"
        "  EnemyIcon = \"Img\\\\Army\\\\Armies.Layer 2\"\n  MapIcon = \"Img\\\\Inv\\\\A6\"\n"
        " }\n}\n",
        kSignText, kSign.x, kSign.y, kTown.x, kTown.y, kArmy.x, kArmy.y, kDwelling.x, kDwelling.y, kTeacher.x,
        kTeacher.y, kKnightGold + 1);
}

std::string strandTerrain() {
    std::string bytes(std::size_t{kMapCells}, char{kWater});
    auto set = [&](Point cell, int kind) { bytes[size_t((63 - cell.y) * 64 + cell.x)] = char(kind); };
    for (int y = 10; y <= 12; ++y)
        for (int x = 3; x <= 40; ++x)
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

// The strand's first object of exactly the kind, and how many of the kind it holds.
template <typename Kind> Kind& first() {
    for (int i = 0; i < strand().objectCount(); ++i)
        if (typeid(*strand().object(i)) == typeid(Kind))
            return static_cast<Kind&>(*strand().object(i));
    throw std::runtime_error("no such object on the strand");
}
template <typename Kind> int count() {
    int n = 0;
    for (int i = 0; i < strand().objectCount(); ++i)
        n += typeid(*strand().object(i)) == typeid(Kind);
    return n;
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

// A child of a screen's root form.
Widget& child(Screen& screen, const char* name) {
    CountedRef<Widget> widget = static_cast<Container&>(*screen.rootForm()).findChild(name);
    if (!widget)
        throw std::runtime_error(std::string("no child ") + name);
    return *widget;
}

void tap(Widget& widget) {
    Point at = widget.bounds().center();
    platform::headless::tap(at.x, at.y, platform::headless::Coords::Landscape);
}

// The frame as it is now, saved where the tests' pictures go.
void shot(const char* name) {
    if (const char* dir = std::getenv("ORVANE_BINARY_DIR"))
        platform::headless::saveDisplayPng(std::string(dir) + "/" + name);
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
        startKnightsGame();
        MainHero& hero = MainHero::instance();
        worldSeams().startCombat = [](BattleKind, const CountedRef<Army>& enemy) {
            s_battles.push_back(enemy.get());
        };
        worldSeams().showTownScreen = [](const CountedRef<TownMapObj>& town) {
            s_townScreens.push_back(town.get());
        };
        device.put("Terr/Strand.ovmap", strandTerrain());
        device.put("Terr/Isle.ovmap", std::string(std::size_t{kMapCells}, char{kWater}));
        // The strand's map text, as random maps give theirs, goes with the saved game.
        mergeGameMaps(strandConfig());
        LocationList list{makeRef<Location>(), makeRef<Location>()};
        World::instance().assign(list);
        strand().loadContents(0, "Strand", Dispatcher::findNode(rootDispatcher(), "Maps.Strand"));
        World::instance().location(1)->loadContents(1, "Isle",
                                                    Dispatcher::findNode(rootDispatcher(), "Maps.Isle"));
        hero.moveToContinent(0, kStart);
        hero.placeSceptre();
        hero.createBoat(kBoat);
        place<RndBonusObj>(kChest);
        place<ArtObj>(kArtifact)->setId("A1");
        place<TeleportObj>(kTeleport)->setPartner(kPartner);
        place<TeleportObj>(kPartner)->setPartner(kTeleport);
        place<ShowMapObj>(kShowMap);
        place<NextMapObj>(kNextMap)->setTarget("Isle");
        place<JoiningArmy>(kBand)->army()->parse("Briarlings:7");
        // Days to spare before the week's end, which opens its boxes.
        TimeSystem::instance().setDaysLeft(104);
        switchScreen(adventureScreen());
    }
    template <typename Kind> static CountedRef<Kind> place(Point cell) {
        CountedRef<Kind> object = makeRef<Kind>();
        object->setPosition(cell);
        strand().addObject(object);
        return object;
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
    ASSERT_EQ(hero.gold(), kKnightGold);
    ASSERT_FALSE(hero.canUseSpells());
    const std::string startArmy = hero.army()->toText();
    auto& dwelling = first<RecruitDwelling>();
    auto& town = static_cast<TownMapObj&>(*strand().findTown("Ostrevin"));
    auto& army = first<EnemyArmy>();
    int goldBeforeHire = 0, stepsBeforeBoat = 0, daysBeforeBoat = 0;
    std::vector<std::string> saved;
    std::string savedHero;
    const NarrowString grass = tile(kGrass);

    std::vector<std::function<void()>> walk = {
        [&] {
            draw();
            EXPECT_EQ(shownCell(cornerOf(kTeacher)), picturesAlone({grass, "Terr\\016"}));
            EXPECT_EQ(shownCell(cornerOf(kChest)), picturesAlone({grass, "Img\\treasure"}));
            key(VK_RIGHT);
        },
        // The teacher: one gold short of her price, "OK" cannot be pressed.
        [&] { key(VK_UP); },
        [&] {
            ASSERT_TRUE(isActiveScreen(&teachSpellScreen()));
            EXPECT_FALSE(child(teachSpellScreen(), "OK").isEnabled());
            shot("sites-walk-teacher.png");
            tap(child(teachSpellScreen(), "Cancel"));
        },
        // The chest: its gold taken.
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_EQ(hero.position(), (Point{5, 11}));
            key(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(hero.position(), kChest);
            auto* choice = openBox<TreasureChoiceBox>();
            ASSERT_NE(choice, nullptr);
            tapButton(*choice, "Gold");
        },
        [&] {
            EXPECT_EQ(hero.gold(), kKnightGold + kChestGold);
            EXPECT_EQ(count<RndBonusObj>(), 0);
            key(VK_LEFT);
        },
        // Back to the teacher with enough: the hero pays, may cast spells, and she leaves.
        [&] { key(VK_UP); },
        [&] {
            ASSERT_TRUE(isActiveScreen(&teachSpellScreen()));
            EXPECT_TRUE(child(teachSpellScreen(), "OK").isEnabled());
            tap(child(teachSpellScreen(), "OK"));
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_TRUE(hero.canUseSpells());
            EXPECT_EQ(hero.gold(), kKnightGold + kChestGold - (kKnightGold + 1));
            EXPECT_EQ(count<TeachSpellObj>(), 0);
            key(VK_RIGHT);
        },
        // The artifact: held, and its box.
        [&] {
            draw();
            EXPECT_EQ(shownCell(cornerOf(kArtifact)), picturesAlone({grass, "Img\\Artifacts\\A1"}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        [&] {
            EXPECT_EQ(hero.position(), kArtifact);
            EXPECT_TRUE(hero.hasArtifact("A1"));
            auto* box = openBox<InfoBox>();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->findChild("StaticText")->text().rfind(u"Hearthstone Signet...", 0), 0u);
            shot("sites-walk-artifact.png");
            tapButton(*box, "OK");
        },
        // The teleport north of the path: the hero lands on its partner south of it, on foot.
        [&] {
            EXPECT_EQ(count<ArtObj>(), 0);
            draw();
            EXPECT_EQ(shownCell(cornerOf(kTeleport)), picturesAlone({grass, "Terr\\016"}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        [&] { key(VK_UP); },
        [&] {
            EXPECT_EQ(hero.position(), kPartner);
            EXPECT_EQ(hero.travelMode(), TravelMode::Land);
            key(VK_UP);
        },
        // The map of the continent: revealed, its box.
        [&] {
            draw();
            EXPECT_EQ(shownCell(cornerOf(kShowMap)), picturesAlone({grass, "Img\\treasure"}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        [&] {
            EXPECT_EQ(hero.position(), kShowMap);
            EXPECT_TRUE(hero.isContinentRevealed(0));
            auto* box = openBox<MapCompleteBox>();
            ASSERT_NE(box, nullptr);
            tapButton(*box, "OK");
        },
        // The overview of the continent, shown whole; esc closes it.
        [&] {
            EXPECT_NE(openBox<ScrMapForm>(), nullptr);
            EXPECT_FALSE(overviewState().hideUnexplored);
            key(VK_ESCAPE);
        },
        // The map of the passage: the sea beyond becomes known.
        [&] {
            EXPECT_EQ(openBox<MessageBoxForm>(), nullptr);
            key(VK_RIGHT);
        },
        [&] {
            draw();
            EXPECT_EQ(shownCell(cornerOf(kNextMap)), picturesAlone({grass, "Img\\treasure"}));
            EXPECT_FALSE(hero.isContinentKnown(1));
            key(VK_RIGHT);
        },
        [&] {
            EXPECT_EQ(hero.position(), kNextMap);
            EXPECT_TRUE(hero.isContinentKnown(1));
            auto* box = openBox<InfoBox>();
            ASSERT_NE(box, nullptr);
            tapButton(*box, "OK");
        },
        [&] {
            EXPECT_EQ(count<ShowMapObj>(), 0);
            EXPECT_EQ(count<NextMapObj>(), 0);
            draw();
            // The sign and the town draw nothing: their cells show their terrain.
            EXPECT_EQ(shownCell(cornerOf(kSign)), picturesAlone({tile(kSignpost)}));
            key(VK_RIGHT);
        },
        // The sign: its popup while the hero stands on it.
        [&] { key(VK_RIGHT); },
        [&] {
            EXPECT_EQ(hero.position(), kSign);
            auto* popup = openBox<SignPopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->findChild("Text")->text(), toWide(kSignText));
            shot("sites-walk-sign.png");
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
            EXPECT_EQ(hero.position(), (Point{20, 11}));
            EXPECT_TRUE(town.isVisited());
            EXPECT_EQ(s_townScreens, std::vector<const TownMapObj*>{&town});
            draw();
            EXPECT_EQ(shownCell(cornerOf(kDwelling)), picturesAlone({tile(dwelling.unit().source->terr)}));
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        // The dwelling: its recruit form; three more by the right key, and esc hires them.
        [&] {
            goldBeforeHire = hero.gold();
            key(VK_UP);
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(&RecruitScreen::instance()));
            shot("sites-walk-recruit.png");
            key(VK_RIGHT);
        },
        [&] { key(VK_RIGHT); },
        [&] { key(VK_RIGHT); },
        [&] {
            auto* count = dynamic_cast<NumField*>(&child(RecruitScreen::instance(), "Count"));
            ASSERT_NE(count, nullptr);
            EXPECT_EQ(count->value(), 3);
            key(VK_ESCAPE);
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            EXPECT_EQ(hero.position(), (Point{22, 11}));
            EXPECT_EQ(hero.army()->toText(), startArmy + ",Peasants:3");
            EXPECT_EQ(hero.gold(), goldBeforeHire - 3 * dwelling.unit().cost);
            EXPECT_EQ(dwelling.available(), dwelling.unit().avail - 3);
            draw();
            EXPECT_EQ(shownCell(cornerOf(kBand)), picturesAlone({grass, strand().enemyIconName()}));
            key(VK_RIGHT);
        },
        // The joining band woke when the hero came two cells near; now it comes to him with its offer,
        // accepted, and leaves the map.
        [&] {
            EXPECT_EQ(hero.position(), (Point{23, 11}));
            auto* offer = openBox<JoinOfferDialog>();
            ASSERT_NE(offer, nullptr);
            tapButton(*offer, "Accept");
        },
        [&] {
            EXPECT_EQ(openBox<JoinOfferDialog>(), nullptr);
            EXPECT_EQ(hero.army()->toText(), startArmy + ",Peasants:3,Briarlings:7");
            EXPECT_EQ(count<JoiningArmy>(), 0);
            key(VK_RIGHT);
        },
    };
    // On towards the army: it wakes when the hero comes two cells near.
    steps(VK_RIGHT, 6, walk);
    walk.push_back([&] {
        EXPECT_EQ(hero.position(), (Point{30, 11}));
        EXPECT_EQ(army.chaseState(), EnemyArmy::ChaseState::Awake);
        EXPECT_EQ(army.position(), kArmy);
        draw();
        EXPECT_EQ(shownCell(cornerOf(kArmy)), picturesAlone({grass, strand().enemyIconName()}));
        EXPECT_EQ(shownCell(cornerOf(kBoat)), picturesAlone({tile(kWater), "Img\\Main\\sail.Layer 1"}));
        // Waiting: the army comes a cell nearer, then reaches the hero and shows what the scouts see.
        key(VK_SPACE);
    });
    walk.push_back([&] {
        EXPECT_EQ(chebyshevDistance(army.position(), hero.position()), 1);
        EXPECT_NE(army.position(), kArmy);
        EXPECT_EQ(openBox<ArmyEncounterDialog>(), nullptr);
        key(VK_SPACE);
    });
    walk.push_back([&] {
        auto* encounter = openBox<ArmyEncounterDialog>();
        ASSERT_NE(encounter, nullptr);
        EXPECT_EQ(encounter->enemy(), army.army());
        shot("sites-walk-army.png");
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
    EXPECT_TRUE(hero.canUseSpells());
    EXPECT_TRUE(hero.hasArtifact("A1"));
    EXPECT_TRUE(hero.isContinentRevealed(0));
    EXPECT_TRUE(hero.isContinentKnown(1));
    EXPECT_EQ(hero.gold(),
              kKnightGold + kChestGold - (kKnightGold + 1) - 3 * first<RecruitDwelling>().unit().cost);
    EXPECT_TRUE(static_cast<TownMapObj&>(*strand().findTown("Ostrevin")).isVisited());
    // What the hero took is gone; the teleports stay.
    for (int left : {count<RndBonusObj>(), count<ArtObj>(), count<ShowMapObj>(), count<NextMapObj>(),
                     count<TeachSpellObj>(), count<JoiningArmy>()})
        EXPECT_EQ(left, 0);
    EXPECT_EQ(count<TeleportObj>(), 2);
    EXPECT_TRUE(s_battles.empty());
    EXPECT_EQ(openBox<MessageBoxForm>(), nullptr);
}

} // namespace
