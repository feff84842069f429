// Sieges on the default data set, as the player lays them: the hero with siege weapons and a strong
// army at a villain's gate, a step onto the castle, "Yes", the battle fought by taps, "Continue";
// with the villain's contract he is captured and his reward paid, without it he escapes; a lost
// siege leaves the castle as it was.
#include <gtest/gtest.h>

#include "GameRunSupport.h"
#include "engine/graphics/Renderer.h"
#include "game/combat/BattleForm.h"
#include "game/combat/BattleSession.h"
#include "game/combat/CastleSiege.h"
#include "game/combat/PathGrid.h"
#include "game/combat/StepDirection.h"
#include "game/combat/VictoryBox.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/NewGame.h"
#include "game/world/SiegePromptBox.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"

namespace {

// The strong army the sieges are laid with, and the leadership that holds it.
constexpr char kStrongArmy[] = "Emberdrakes:30,Knights:120,Archers:150,Cavalry:120,Bloodlords:30";
constexpr int kLeadership = 1000000;

void tapAt(Point p) {
    platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
}

BattleForm* battle() {
    return battleSession().runningForm.get();
}

// What a player taps next on the field for the current squad: a shot at the weakest enemy it may
// shoot, a blow at a neighbour, a flight beside an enemy, a step along the shortest way to one, or
// the squad itself (it waits).
Point nextTap(BattleForm& form) {
    const CountedRef<Squad>& current = form.currentSquad();
    const SquadDef& def = form.squadDef(current.get());
    const CountedRef<Army>& enemy = form.armyOfSide(kEnemySide);
    CountedRef<Squad> weakest;
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> s = enemy->squad(i); s && (!weakest || s->count() < weakest->count()))
            weakest = s;
    if (form.canShoot(*current) && weakest)
        return form.squadDef(weakest.get()).cell;
    PathGrid ground = form.fillPathGrid();
    Point best = def.cell;
    int bestLength = 1000;
    for (int i = 0; i < Army::kSlots; ++i) {
        CountedRef<Squad> foe = enemy->squad(i);
        if (!foe)
            continue;
        Point at = form.squadDef(foe.get()).cell;
        if (chebyshevDistance(at, def.cell) == 1)
            return at;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Point beside{at.x + dx, at.y + dy};
                if (!TacticsGrid::contains(beside) || !form.grid().isEmpty(beside) ||
                    form.squadAt(beside, kBothSidesMask))
                    continue;
                if (form.canStillFly(*current))
                    return beside;
                ground.resetWave();
                CountedRef<PathSteps> path = findPath(ground, def.cell, beside);
                if (path && path->count() < bestLength) {
                    bestLength = path->count();
                    Point step = stepDirection(path->code(0));
                    best = {def.cell.x + step.x, def.cell.y + step.y};
                }
            }
    }
    return best;
}

class CastleSiegeTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
        MainHero::instance() = MainHero();
        startKnightsGame();
        switchScreen(adventureScreen());
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        endGame();
        GameRunTest::TearDown();
    }

    // Siege weapons and the army, set as the game's own calls set them.
    static void arm(const char* army) {
        MainHero& hero = MainHero::instance();
        hero.setSiegeWeapons(true);
        hero.addLeadership(kLeadership);
        hero.army()->clear();
        hero.parseArmy(army);
    }

    // At the castle's gate, a step up onto it, "Yes", the battle by taps until the victory's box or
    // the defeat; then "Continue". `shots` saves the field and the victory's box.
    void laySiege(const CountedRef<CastleObj>& castle, bool shots = false) {
        MainHero::instance().setPosition({castle->x(), castle->y() - 1});
        MainHero::instance().tick();
        std::vector<std::function<void()>> steps = {
            [] { platform::headless::pressKey(VK_UP); },
            [&] {
                auto& form = dynamic_cast<Container&>(*adventureScreen()->rootForm());
                CountedRef<SiegePromptBox> box;
                for (const CountedRef<Widget>& child : form.children())
                    if (auto* prompt = dynamic_cast<SiegePromptBox*>(child.get()))
                        box = prompt;
                ASSERT_TRUE(box) << "the siege question";
                tapAt(box->findChild("Yes")->bounds().center());
            },
            [&] {
                ASSERT_TRUE(isActiveScreen(&siegeBattleScreen()));
                if (shots)
                    saveRunShot("siege-field.png");
            },
        };
        play(steps);
        for (int turn = 0; turn < 400 && battle() && !battle()->isFinished(); ++turn)
            play({[&] {
                BattleForm& form = *battle();
                if (form.isBusy() || form.isFinished())
                    ticks(1);
                else
                    tapAt(form.cellRect(nextTap(form)).center());
            }});
        if (!battle())
            return;
        ASSERT_TRUE(battle()->isFinished());
        auto* box = dynamic_cast<VictoryBox*>(battle()->children().front().get());
        ASSERT_NE(box, nullptr);
        report = box->findChild("StaticText")->text();
        CountedRef<Widget> button = box->findChild("Continue");
        play({[&] {
                  if (shots)
                      saveRunShot("siege-victory.png");
              },
              [&] { tapAt(button->bounds().center()); }});
    }

    WideString report;
};

TEST_F(CastleSiegeTest, WonWithTheContractTheVillainIsCapturedAndHisRewardPaid) {
    CountedRef<CastleObj> castle = firstCastleOf("Vil");
    ASSERT_TRUE(castle);
    CountedRef<Villain> villain = dynamic_cast<VillainOwner&>(*castle->owner()).villain();
    arm(kStrongArmy);
    MainHero& hero = MainHero::instance();
    hero.setContract(villain->number());
    const int gold = hero.gold();
    const NarrowString garrison = castle->garrison()->toText();
    laySiege(castle, true);
    EXPECT_TRUE(isActiveScreen(adventureScreen())) << "back to the screen of the question";
    EXPECT_EQ(castle->owner()->tag(), "My");
    EXPECT_FALSE(castle->garrison()) << "the villain left with his army";
    EXPECT_EQ(hero.castleCount(), 1);
    EXPECT_EQ(hero.contract(), -1);
    ASSERT_EQ(hero.capturedVillainCount(), 1);
    EXPECT_EQ(hero.capturedVillain(0), villain->number());
    EXPECT_EQ(hero.gold(), gold + spoilsOf(garrison) + villain->reward());
    EXPECT_NE(report.find(u"and the capture of " + villain->displayName()), WideString::npos)
        << toNarrow(report);
    EXPECT_NE(report.find(u"You receive "), WideString::npos) << toNarrow(report);
}

TEST_F(CastleSiegeTest, WonWithoutTheContractTheVillainEscapes) {
    CountedRef<CastleObj> castle = firstCastleOf("Vil");
    ASSERT_TRUE(castle);
    CountedRef<Villain> villain = dynamic_cast<VillainOwner&>(*castle->owner()).villain();
    arm(kStrongArmy);
    laySiege(castle);
    EXPECT_EQ(castle->owner()->tag(), "My");
    EXPECT_EQ(MainHero::instance().castleCount(), 1);
    EXPECT_EQ(MainHero::instance().capturedVillainCount(), 0);
    EXPECT_NE(villain->castleId(), castle->id()) << "he holds another castle";
    EXPECT_FALSE(villain->castleId().empty());
    EXPECT_NE(report.find(u"You did not have the proper contract"), WideString::npos) << toNarrow(report);
}

TEST_F(CastleSiegeTest, ALostSiegeLeavesTheCastleAndItsLosses) {
    CountedRef<CastleObj> castle = firstCastleOf("Mon");
    ASSERT_TRUE(castle);
    arm("Peasants:1");
    CountedRef<Army> garrison = castle->garrison();
    laySiege(castle);
    EXPECT_TRUE(isActiveScreen(adventureScreen()));
    EXPECT_EQ(castle->owner()->tag(), "Mon");
    EXPECT_EQ(castle->garrison(), garrison);
    EXPECT_EQ(MainHero::instance().castleCount(), 0);
}

} // namespace
