// The puzzle map on the default data set and on a small configuration of its own: the spiral's place
// at every tick, the pieces the villains and artifacts claim, the pieces that turn into the terrain
// around the sceptre, and the ways back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PlayViewsSupport.h"
#include "engine/core/ConfigParser.h"
#include "engine/core/MemoryStream.h"
#include "game/shell/PuzzleMap.h"
#include "game/world/Location.h"
#include "game/world/VillainRegistry.h"

namespace {

class PuzzleMapTest : public PlayViewsTest {
protected:
    PuzzleWidget& puzzle() {
        auto* widget = dynamic_cast<PuzzleWidget*>(child("Puzzle").get());
        EXPECT_NE(widget, nullptr);
        return *widget;
    }
    // The hero as a saved game would bring him back with the sceptre there.
    static void placeSceptre(int continent, Point cell) {
        CountedRef<MemoryStream> stream = MemoryStream::create();
        MainHero::instance().save(*stream);
        stream->seek(104);
        std::uint16_t xy[2] = {std::uint16_t(cell.x), std::uint16_t(cell.y)};
        stream->write(xy, sizeof xy);
        std::int32_t index = continent;
        stream->write(&index, sizeof index);
        stream->seek(0);
        MainHero loaded;
        loaded.load(*stream, World::instance().count());
        MainHero::instance() = loaded;
    }
    // Replaces the sections "Villains" and "Artifacts" of the configuration with the text's.
    static void configure(const char* text) {
        rootDispatcher()->setChild("Villains", new Dispatcher);
        rootDispatcher()->setChild("Artifacts", new Dispatcher);
        ReadBuffer buffer = bufferFromText(text);
        parseConfig(rootDispatcher(), buffer);
        VillainRegistry::instance().loadDefinitions();
    }
    static CountedRef<RleSprite> terrain(Point cell) {
        const MainHero& hero = MainHero::instance();
        int kind = World::instance().location(hero.sceptreContinent())->terrainKind(cell);
        return getImage(formatString("Terr\\%03d", kind));
    }
};

TEST_F(PuzzleMapTest, TheSpiralVisitsEveryPlaceInThirtyThreeTicksFromTheCornerToTheMiddle) {
    openPuzzle();
    ASSERT_TRUE(isActiveScreen(&puzzleScreen()));
    std::vector<Point> places;
    while (puzzle().direction() >= 0 && places.size() < 100) {
        places.push_back({puzzle().column(), puzzle().row()});
        active()->tick();
    }
    ASSERT_EQ(places.size(), 33u);
    EXPECT_EQ(places.front(), (Point{0, 0}));
    EXPECT_EQ(places.back(), (Point{2, 2}));
    std::set<std::pair<int, int>> visited;
    for (Point p : places)
        visited.insert({p.x, p.y});
    EXPECT_EQ(visited.size(), 25u);
    const std::vector<Point> firstTurns = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 4}, {1, 4}};
    EXPECT_EQ(std::vector<Point>(places.begin(), places.begin() + 7), firstTurns)
        << "down the left, then right";
    for (int tick = 0; tick < 10; ++tick)
        active()->tick();
    EXPECT_EQ(puzzle().direction(), -1);
    EXPECT_EQ((Point{puzzle().column(), puzzle().row()}), (Point{2, 2})) << "then still";
}

TEST_F(PuzzleMapTest, WonPiecesTurnIntoTheTerrainAroundTheSceptreAlongTheSpiral) {
    configure(R"(
        Villains {
          1 { Reward = 100 Army = "Peasants:5" PX = 0 PY = 0 }
          2 { Reward = 100 Army = "Peasants:5" PX = 3 PY = 4 }
          3 { Reward = 100 Army = "Peasants:5" }
        }
        Artifacts {
          X9 { PX = 5 PY = 0 }
          A6 { PX = 2 PY = 0 }
          B5 { PX = 3 PY = 4 }
        })");
    MainHero& hero = MainHero::instance();
    hero.captureVillain(1);
    hero.addArtifact("A6");
    placeSceptre(0, {1, 1});
    openPuzzle();
    PuzzleWidget& widget = puzzle();
    EXPECT_EQ(widget.children().size(), 4u) << "no piece for villain 3 nor for an artifact at PX 5";

    CountedRef<PuzzlePiece> villain = widget.pieceAt(0, 0);
    ASSERT_TRUE(villain);
    EXPECT_FALSE(villain->picture()) << "the portrait's clip shows";
    EXPECT_TRUE(villain->clip());
    active()->tick();
    EXPECT_EQ(villain->picture(), getImage("Terr\\000")) << "on the first tick; its cell lies off the grid";

    // Villain 2 and the artifact B5 both claim (3, 4): the artifact's piece takes part in the spiral,
    // the villain's stays drawn at its own place.
    CountedRef<PuzzlePiece> shared = widget.pieceAt(4, 3);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->picture(), getImage("Img\\Inv\\B5"));
    for (const CountedRef<Widget>& child : widget.children()) {
        auto* piece = dynamic_cast<PuzzlePiece*>(child.get());
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->bounds(), (Rect{piece->place().x * 48, piece->place().y * 48, 48, 48}))
            << "every piece at its own place";
    }
    for (int tick = 1; tick < 40; ++tick)
        active()->tick();
    // The top row shows the cells two above the sceptre.
    EXPECT_EQ(widget.pieceAt(0, 2)->picture(), terrain({1, 3}));
    EXPECT_EQ(shared->picture(), getImage("Img\\Inv\\B5")) << "not found: it keeps its picture";
    EXPECT_EQ(widget.pieceAt(1, 1), nullptr) << "a place no one claims stays empty";
}

// Every place of the default data's puzzle is claimed once: by a villain's portrait, or by an
// artifact's picture, until won.
TEST_F(PuzzleMapTest, TheDefaultDataFillsThePuzzleWithVillainsAndArtifacts) {
    MainHero& hero = MainHero::instance();
    VillainRegistry& villains = VillainRegistry::instance();
    ASSERT_GT(villains.count(), 1);
    hero.captureVillain(villains.at(0)->number());
    hero.addArtifact("A3");
    openPuzzle();
    for (int tick = 0; tick < 33; ++tick)
        active()->tick();
    int portraits = 0;
    int pictures = 0;
    int terrains = 0;
    const Location& land = *World::instance().location(hero.sceptreContinent());
    for (int row = 0; row < kPuzzleSide; ++row)
        for (int column = 0; column < kPuzzleSide; ++column) {
            CountedRef<PuzzlePiece> piece = puzzle().pieceAt(row, column);
            ASSERT_TRUE(piece) << row << ", " << column;
            Point cell{hero.sceptreCell().x + column - 2, hero.sceptreCell().y - row + 2};
            if (piece->picture() == getImage(formatString("Terr\\%03d", land.terrainKind(cell))))
                ++terrains;
            else if (piece->picture())
                ++pictures;
            else if (piece->clip())
                ++portraits;
        }
    EXPECT_EQ(puzzle().children().size(), 25u);
    EXPECT_EQ(terrains, 2);
    EXPECT_EQ(portraits, villains.count() - 1);
    EXPECT_EQ(pictures, 25 - villains.count() - 1);
    shot("puzzle-map.png");
}

TEST_F(PuzzleMapTest, CancelAndEscReturnToTheScreenItCameFrom) {
    for (bool byKey : {false, true}) {
        openPuzzle();
        EXPECT_EQ(child("Cancel")->text(), u"Back to play");
        if (byKey)
            escape();
        else
            tapChild("Cancel");
        EXPECT_TRUE(isActiveScreen(adventureScreen())) << byKey;
    }
}

} // namespace
