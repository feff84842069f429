// The adventure screen on the default data set: a new game started through the screens, the view of
// the continent around the hero, the held cells and the status line, and the form's required cells.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "GameRunSupport.h"
#include "engine/graphics/Painter.h"
#include "game/shell/AdventureScreen.h"
#include "game/shell/EnterNameDialog.h"
#include "game/shell/NewGameScreens.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/MapObj.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/NewGame.h"
#include "game/world/SaveGame.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"
#include "platform/Script.h"
#include "tests/support/FatalCatcher.h"

namespace {

// A thing on the map that draws a plain square of its own colour.
class Marker : public MapObj {
public:
    // It is only declared here because the body returns s_markerFactory, which can be built only
    // after MarkerFactory, and that class in turn needs Marker to be complete.
    const MapObjFactory& factory() const override;
    bool visit() override { return true; }
    void draw(Point at) override {
        // The square is 48 pixels a side, the size of one view cell, so a marker hides the terrain
        // of its own cell and leaves the neighbours as they are.
        CountedRef<Painter> painter = currentPainter();
        painter->setColor(0xFFFF00FF);
        painter->fillRect({at.x, at.y, 48, 48});
    }
};

class MarkerFactory : public MapObjFactory {
public:
    MarkerFactory() : MapObjFactory("TestMarker") {}
    // The temporary reference lives until the returned one has been built from its raw pointer, so
    // the new object is held by at least one of them throughout.
    CountedRef<MapObj> create() const override { return makeRef<Marker>().get(); }
};
const MarkerFactory s_markerFactory;

const MapObjFactory& Marker::factory() const {
    return s_markerFactory;
}

// The marker's colour as it reads back from a 16-bit frame: red 0xFF keeps five bits and gives
// 0xF800, green 0 gives nothing, blue 0xFF gives 0x1F, together 0xF81F. It has to change along
// with the colour in Marker::draw.
constexpr std::uint16_t kMarkerPixel = 0xF81F;

// A thing on the map whose visit opens another screen and keeps the hero off its cell.
class Door : public MapObj {
public:
    const MapObjFactory& factory() const override;
    bool visit() override {
        // Counted before the switch, so a test that holds its own reference to the door can tell
        // one visit from none or from several.
        ++visits;
        switchScreen(&startMenuScreen());
        return true;
    }
    int visits = 0;
};

class DoorFactory : public MapObjFactory {
public:
    DoorFactory() : MapObjFactory("TestDoor") {}
    CountedRef<MapObj> create() const override { return makeRef<Door>().get(); }
};
const DoorFactory s_doorFactory;

const MapObjFactory& Door::factory() const {
    return s_doorFactory;
}

// The first kind that is walked on foot at full pace.
int openKind() {
    // The search starts at 1, so a result of 0 can only mean that no kind qualified. Kinds without
    // a colour are passed over, and so are those marked slow, because the tests count on plain
    // steps.
    for (int kind = 1; kind < 128; ++kind) {
        TerrainKind k = TerrainTable::instance().kind(kind);
        if (k.color && (k.flags & kTerrainWalk) && !(k.flags & kTerrainSlow))
            return kind;
    }
    return 0;
}

// The result is a plain reference that owns nothing, so it is good only while the screen keeps its
// root form.
Container& formOf(Screen& screen) {
    auto* form = dynamic_cast<Container*>(screen.rootForm().get());
    EXPECT_NE(form, nullptr);
    return *form;
}

// The bounds are used directly as screen coordinates for taps and pen events. A name that is not
// on the form fails the test with that name and yields (0, 0), so the lookup never goes through an
// empty reference.
Point centreOf(Screen& screen, const char* name) {
    CountedRef<Widget> widget = formOf(screen).findChild(name);
    EXPECT_TRUE(widget) << name;
    return widget ? widget->bounds().center() : Point{};
}

// What the terrain picture of a kind shows in a cell's place.
std::vector<std::uint16_t> terrainPicture(int kind) {
    // The number is padded to three digits: kind 7 asks for the picture "Terr\007".
    return picturesAlone({formatString("Terr\\%03d", kind)});
}

// Gives null when the root form is of another type. The play steps call it anew instead of keeping
// the pointer from one step to the next.
AdventureForm* adventureForm() {
    return dynamic_cast<AdventureForm*>(adventureScreen()->rootForm().get());
}

class AdventureTest : public GameRunTest {
protected:
    // The hero is one object for the whole process, so a fresh one is put in place before each
    // test; otherwise the name, position or army of an earlier test would carry over.
    void SetUp() override {
        GameRunTest::SetUp();
        MainHero::instance() = MainHero();
        resetHeroNameText();
    }
    void TearDown() override {
        // The screen goes first because its form shows the world and the hero, which the next two
        // lines empty. The base class ends the run only after that.
        app().setActiveScreen(nullptr);
        World::instance().clear();
        MainHero::instance() = MainHero();
        GameRunTest::TearDown();
    }
    // A Knight's game on the shipped maps, on the adventure screen.
    void newGame() {
        // The game has to exist before the screen is entered: entering looks at the hero's army,
        // and an empty one sends the hero back in disgrace, as a test further down shows.
        startKnightsGame();
        switchScreen(adventureScreen());
    }
    // Renders the form on the spot, without waiting for the loop. The shownCell and shownPixel
    // checks read the frame last rendered, so each change has to be followed by a draw before it
    // is looked at.
    void draw() { renderFrame(adventureScreen()->rootForm().get()); }
};

TEST_F(AdventureTest, ANewGameStartsThroughTheScreensOnTheAdventureScreen) {
    ASSERT_TRUE(start());
    // The expected start position is read from the game's own data, not written into the test.
    // From here on the local name hides the fixture's start(), which has already been called.
    CountedRef<Dispatcher> start = Dispatcher::findNode(rootDispatcher(), "StartHero");
    int x0 = 0;
    int y0 = 0;
    ASSERT_TRUE(readOptionalInt(start.get(), "X0", x0) && readOptionalInt(start.get(), "Y0", y0));
    // Each tap has a step to itself, and the screen it leads to is checked at the head of the
    // following step, once the loop has handled the tap.
    play({
        [&] { ticks(11); },
        [&] {
            saveRunShot("main-road-1-start.png");
            tapScreen(centreOf(startMenuScreen(), "New Game"));
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(&heroSelectionScreen()));
            saveRunShot("main-road-2-select-hero.png");
            tapScreen(centreOf(heroSelectionScreen(), "Paladin"));
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(&heroParamsScreen()));
            // No field is tapped first: the typed name has to reach the name entry as soon as the
            // hero's kind has been chosen.
            platform::headless::typeText(u"Ilsa");
        },
        [&] { tapScreen(centreOf(heroParamsScreen(), "Difficulty2")); },
        [&] {
            saveRunShot("main-road-3-new-game.png");
            tapScreen(centreOf(heroParamsScreen(), "Start Game"));
        },
        [&] {
            ASSERT_TRUE(isActiveScreen(adventureScreen()));
            MainHero& hero = MainHero::instance();
            EXPECT_EQ(hero.className(), "Paladin");
            EXPECT_EQ(hero.name(), u"Ilsa");
            EXPECT_EQ(hero.difficulty(), 2);
            EXPECT_EQ(hero.continent(), 0);
            EXPECT_EQ(hero.position(), (Point{x0, y0}));
            EXPECT_EQ(World::instance().count(), 4);
            saveRunShot("main-road-4-adventure.png");
        },
    });
}

// The script of the main road, played in this process so that the game it leaves can be looked at.
TEST_F(AdventureTest, TheMainRoadScriptLeavesTheGameItPlayed) {
    // The shots are taken out of the script, so this run is judged by the state it leaves and not
    // by pictures.
    const std::string script = scriptWithoutShots(MAIN_ROAD_SCRIPT);
    ASSERT_FALSE(script.empty());
    ASSERT_TRUE(start());
    std::string error;
    ASSERT_TRUE(platform::runScriptText(script, error)) << error;
    // The handle is kept from before the run, because run() returns only when the program has
    // ended and the check below needs the old handle to see that the window is gone.
    HWND window = app().window();
    app().run();
    EXPECT_FALSE(IsWindow(window)) << "Exit ended the program";
    const MainHero& hero = MainHero::instance();
    EXPECT_EQ(hero.name(), u"Ilsa");
    EXPECT_EQ(hero.className(), "Paladin");
    EXPECT_EQ(hero.difficulty(), 2);
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(hero.position(), (Point{8, 28}));
    // Six steps are half of a twelve-step day, so no day has been used up yet and the full number
    // of days is still there.
    EXPECT_EQ(TimeSystem::instance().daysLeft(), 400) << "six steps of twelve a day on open ground";
    EXPECT_EQ(TimeSystem::instance().stepsToday(), 6);
    // The game menu saved the game under the first free name; the list holds it alone.
    EXPECT_FALSE(CurrentSaveName::get().empty());
    EXPECT_EQ(listSaveFiles(), CurrentSaveName::get());
}

TEST_F(AdventureTest, TheViewShowsTheCellsAroundTheHeroWithItsFirstRowAtTheBottom) {
    ASSERT_TRUE(start());
    newGame();
    // Twenty-five kinds with pictures of their own for the 5 x 5 cells around (10, 10).
    std::vector<int> kinds;
    std::vector<std::vector<std::uint16_t>> pictures;
    // Kinds that look the same as one already taken are skipped. With two equal pictures among the
    // 25, a view that swapped those cells would still pass.
    for (int kind = 1; kind < 128 && kinds.size() < 25; ++kind) {
        if (!TerrainTable::instance().kind(kind).color)
            continue;
        std::vector<std::uint16_t> picture = terrainPicture(kind);
        if (std::find(pictures.begin(), pictures.end(), picture) != pictures.end())
            continue;
        kinds.push_back(kind);
        pictures.push_back(picture);
    }
    ASSERT_EQ(kinds.size(), 25u);
    CountedRef<Location> continent = World::instance().location(0);
    MainHero::instance().setPosition({10, 10});
    // Here i is the map row and j the column, both counted from the lower left corner of the view
    // at (8, 8). For i = 4 and j = 3 the cell (11, 12) gets kinds[23].
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            continent->grid()->setTerrain({8 + j, 8 + i}, kinds[size_t(i * 5 + j)]);
    // A cell can hold more than one object, so they are taken off until objectAt finds none; a
    // leftover could be drawn over the marker.
    while (CountedRef<MapObj> object = continent->objectAt({11, 12}))
        continent->removeObject(object.get());
    CountedRef<MapObj> marker = makeRef<Marker>().get();
    marker->setPosition({11, 12});
    continent->addObject(marker);
    draw();
    saveRunShot("adventure-view-fixture.png");
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            // Skipped because the marker's square covers the terrain here; its own check follows
            // after the loops.
            if (j == 3 && i == 4)
                continue; // the marker
            if (j == 2 && i == 2)
                continue; // the hero's cell
            // Map rows grow upwards and view rows downwards, hence 4 - i: map row 8 is i = 0 and
            // appears at pixel row 192, the bottom, while map row 12 appears at pixel row 0.
            EXPECT_EQ(shownCell({j * 48, (4 - i) * 48}), pictures[size_t(i * 5 + j)])
                << "map cell (" << 8 + j << ", " << 8 + i << ") at view column " << j << ", row " << 4 - i;
        }
    // The object at (11, 12) for the hero at (10, 10): one column right of the hero, two rows up.
    EXPECT_EQ(shownPixel(3 * 48 + 10, 0 * 48 + 10), kMarkerPixel);
    EXPECT_NE(shownPixel(3 * 48 + 10, 1 * 48 + 10), kMarkerPixel);
}

TEST_F(AdventureTest, CellsOffTheMapShowTheFirstTerrainKind) {
    ASSERT_TRUE(start());
    newGame();
    CountedRef<Location> continent = World::instance().location(0);
    // Every object is removed, always from the front of the list, so that nothing can be drawn
    // over the terrain the test compares.
    while (continent->objectCount() > 0)
        continent->removeObject(continent->object(0).get());
    MainHero::instance().setPosition({0, 0});
    draw();
    std::vector<std::uint16_t> none = terrainPicture(0);
    // Drawn again after the reference picture has been made, so that shownCell reads the adventure
    // view and not that picture.
    draw();
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            // With the hero at (0, 0) in the middle, view column c shows x = c - 2 and view row r
            // shows y = 2 - r. Columns 0 and 1 give x = -2 and -1, rows 3 and 4 give y = -1 and
            // -2, all of them off the map.
            bool off = column < 2 || row > 2;
            if (off) {
                EXPECT_EQ(shownCell({column * 48, row * 48}), none) << column << ", " << row;
            }
        }
}

TEST_F(AdventureTest, AHeldCellShowsItsArrowWhileThePenIsInsideIt) {
    ASSERT_TRUE(start());
    newGame();
    // The step up by B3 from the start at the gate would enter the king's castle: it is taken away.
    CountedRef<Location> first = World::instance().location(0);
    // Repeated until the cell is empty, since it may hold more than one object. The pen is later
    // lifted inside B3, which really makes the hero step that way.
    while (CountedRef<MapObj> king = first->objectAt({11, 32}))
        first->removeObject(king.get());
    Point b3 = centreOf(*adventureScreen(), "B3");
    Point c3 = centreOf(*adventureScreen(), "C3");
    std::vector<std::uint16_t> bare;
    play({
        [&] {
            draw();
            bare = shownCell({48, 48});
            platform::headless::stylusDown(b3.x, b3.y, platform::headless::Coords::Landscape);
        },
        [&] {
            AdventureForm* form = adventureForm();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isCellPressed());
            EXPECT_EQ(form->pressedCommand(), 1) << "B3 is command \"8\", up";
            draw();
            EXPECT_NE(shownCell({48, 0}), bare) << "the arrow over B3";
            // The cell's centre is 24 pixels from its edge, so 60 down is well outside. Leaving
            // the cell does not end the press: the next move back in makes it count as inside
            // again.
            platform::headless::stylusMove(b3.x, b3.y + 60, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_FALSE(adventureForm()->isPenInside());
            // Five pixels off the centre still lies in the cell, which shows that the whole cell
            // counts and not just the point first touched.
            platform::headless::stylusMove(b3.x + 5, b3.y, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_TRUE(adventureForm()->isPenInside());
            platform::headless::stylusUp(b3.x + 5, b3.y, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_FALSE(adventureForm()->isCellPressed());
            platform::headless::stylusDown(c3.x, c3.y, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_EQ(adventureForm()->pressedCommand(), 8) << "C3 is the hero's own cell";
            // The pen goes up 100 pixels below the centre with no move before it, so the release
            // itself has to notice that it happened outside and still let go of the cell.
            platform::headless::stylusUp(c3.x, c3.y + 100, platform::headless::Coords::Landscape);
        },
        [&] { EXPECT_FALSE(adventureForm()->isCellPressed()) << "lifted outside"; },
    });
}

TEST_F(AdventureTest, TheWeekShowsWhileTheStatusLineIsHeld) {
    ASSERT_TRUE(start());
    newGame();
    Point status = centreOf(*adventureScreen(), "Status");
    CountedRef<Widget> line = formOf(*adventureScreen()).findChild("Status");
    // A point 47 pixels below the lower edge of the status line and 5 in from its left side. As it
    // lies outside the line, a change of colour there comes from the week's display and not from
    // the line itself.
    Point under{line->bounds().x + 5, line->bounds().y + line->bounds().h + 2 + 45};
    std::uint16_t before = 0;
    play({
        [&] {
            draw();
            before = shownPixel(under.x, under.y);
            platform::headless::stylusDown(status.x, status.y, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_TRUE(isStatusHeld());
            draw();
            saveRunShot("adventure-week.png");
            EXPECT_NE(shownPixel(under.x, under.y), before) << "the week's text strip";
            platform::headless::stylusUp(status.x, status.y, platform::headless::Coords::Landscape);
        },
        [&] {
            EXPECT_FALSE(isStatusHeld());
            // Without a new draw the frame would still hold the week from the step before, and the
            // comparison would fail although the line had been let go.
            draw();
            EXPECT_EQ(shownPixel(under.x, under.y), before);
        },
    });
}

// The hero on open ground with nothing around, at `cell`.
void clearGround(Point cell) {
    // This clears the objects of the whole continent, not just those near the cell, so a test must
    // add its own things after the call.
    CountedRef<Location> continent = World::instance().location(0);
    while (continent->objectCount() > 0)
        continent->removeObject(continent->object(0).get());
    // Lays a 7 x 7 patch of open ground, clipped to the map: around (20, 20) it covers 17 to 23
    // both ways, at (0, 0) only the 16 cells from 0 to 3.
    for (int y = cell.y - 3; y <= cell.y + 3; ++y)
        for (int x = cell.x - 3; x <= cell.x + 3; ++x)
            if (x >= 0 && y >= 0 && x < kMapSide && y < kMapSide)
                continent->grid()->setTerrain({x, y}, openKind());
    MainHero::instance().setPosition(cell);
}

TEST_F(AdventureTest, APenLiftedInsideTheHeldCellStepsThatWay) {
    ASSERT_TRUE(start());
    newGame();
    // Kind 0 is the answer when no open ground was found; clearGround would then lay it without
    // complaint and the steps below would prove nothing.
    ASSERT_NE(openKind(), 0);
    auto cell = [](const char* name) { return centreOf(*adventureScreen(), name); };
    using platform::headless::Coords;
    // The letter of a cell is its row from the top and the digit its column, with C3 in the
    // middle. From (0, 0) only B4, up and right, stays on the map and leads to (1, 1); B2, C2, D2,
    // D3 and D4 would each make a coordinate negative.
    struct Case {
        const char* what;
        Point from;
        std::vector<std::function<void()>> pen;
        Point to;
        // Kept apart from the target position, because a tap on C3 counts as a step though the
        // hero stays at (10, 10), while a refused step also leaves him where he was.
        bool stepped;
    } cases[] = {
        {"B3 down, out, in, up",
         {10, 10},
         {[&] { platform::headless::stylusDown(cell("B3").x, cell("B3").y, Coords::Landscape); },
          [&] { platform::headless::stylusMove(cell("B3").x, cell("B3").y + 50, Coords::Landscape); },
          [&] { platform::headless::stylusMove(cell("B3").x - 10, cell("B3").y, Coords::Landscape); },
          [&] { platform::headless::stylusUp(cell("B3").x - 10, cell("B3").y, Coords::Landscape); }},
         {10, 11},
         true},
        {"B3 down, out, up outside",
         {10, 10},
         {[&] { platform::headless::stylusDown(cell("B3").x, cell("B3").y, Coords::Landscape); },
          [&] { platform::headless::stylusMove(cell("B3").x, cell("B3").y + 50, Coords::Landscape); },
          [&] { platform::headless::stylusUp(cell("B3").x, cell("B3").y + 50, Coords::Landscape); }},
         {10, 10},
         false},
        {"B3 down, up outside with no move between",
         {10, 10},
         {[&] { platform::headless::stylusDown(cell("B3").x, cell("B3").y, Coords::Landscape); },
          [&] { platform::headless::stylusUp(cell("B3").x, cell("B3").y + 50, Coords::Landscape); }},
         {10, 10},
         false},
        {"down outside, up on D4",
         {10, 10},
         {[&] { platform::headless::stylusDown(cell("C3").x, cell("C3").y, Coords::Landscape); },
          [&] { platform::headless::stylusUp(cell("D4").x, cell("D4").y, Coords::Landscape); }},
         {10, 10},
         false},
        {"C3: the hero's own cell", {10, 10}, {[&] { tapScreen(cell("C3")); }}, {10, 10}, true},
        {"D4", {10, 10}, {[&] { tapScreen(cell("D4")); }}, {11, 9}, true},
        {"B2 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("B2")); }}, {0, 0}, false},
        {"C2 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("C2")); }}, {0, 0}, false},
        {"D2 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("D2")); }}, {0, 0}, false},
        {"D3 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("D3")); }}, {0, 0}, false},
        {"D4 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("D4")); }}, {0, 0}, false},
        {"B4 at (0, 0)", {0, 0}, {[&] { tapScreen(cell("B4")); }}, {1, 1}, true},
    };
    // The cases share one running game, so the ground, the hero's place and the mark of his last
    // step are set up anew for each.
    for (Case& c : cases) {
        clearGround(c.from);
        MainHero::instance().tick(); // the still picture of an earlier step ends
        std::vector<std::function<void()>> steps = c.pen;
        // The check is added as the last step, so it runs after the loop has handled the pen
        // events. Holding c by reference is fine because play() returns before the loop moves on
        // to the next case.
        steps.push_back([&] {
            EXPECT_EQ(MainHero::instance().position(), c.to) << c.what;
            EXPECT_EQ(MainHero::instance().justMoved(), c.stepped) << c.what;
            EXPECT_FALSE(adventureForm()->isCellPressed()) << c.what;
        });
        play(steps);
    }
}

TEST_F(AdventureTest, TheDirectionKeysStepTheHero) {
    ASSERT_TRUE(start());
    newGame();
    struct Case {
        UINT key;
        // Flipping the screen turns the directions by half a circle: both signs change, so Home
        // goes from (-1, 1) to (1, -1), and Space, which stays in place, is the same either way.
        bool flipped;
        Point step;
    } cases[] = {
        {VK_HOME, false, {-1, 1}}, {VK_UP, false, {0, 1}},    {VK_PRIOR, false, {1, 1}},
        {VK_LEFT, false, {-1, 0}}, {VK_RIGHT, false, {1, 0}}, {VK_END, false, {-1, -1}},
        {VK_DOWN, false, {0, -1}}, {VK_NEXT, false, {1, -1}}, {VK_SPACE, false, {0, 0}},
        {VK_HOME, true, {1, -1}},  {VK_SPACE, true, {0, 0}},  {VK_UP, true, {0, -1}},
    };
    for (const Case& c : cases) {
        clearGround({20, 20});
        // Without this, a justMoved() left over from the case before could pass for the step of
        // this key.
        MainHero::instance().tick();
        setScreenFlags(kFlipScreen, c.flipped);
        play({
            [&] { platform::headless::pressKey(c.key); },
            [&] {
                EXPECT_EQ(MainHero::instance().position(), (Point{20 + c.step.x, 20 + c.step.y}))
                    << c.key << (c.flipped ? " flipped" : "");
                EXPECT_TRUE(MainHero::instance().justMoved()) << c.key;
            },
        });
    }
    // The last case leaves the screen flipped, and the flag would otherwise stay set for whatever
    // runs next in the process.
    setScreenFlags(kFlipScreen, false);
}

TEST_F(AdventureTest, TheStatusLineCountsTheDaysLeft) {
    ASSERT_TRUE(start());
    newGame();
    clearGround({20, 20});
    CountedRef<Widget> status = formOf(*adventureScreen()).findChild("Status");
    EXPECT_EQ(status->text(), u"Days Left: 600");
    int steps = TimeSystem::instance().stepsPerDay();
    ASSERT_GT(steps, 0);
    std::vector<std::function<void()>> play_;
    // Right and left take turns, so the hero only goes between (20, 20) and (21, 20) and never
    // leaves the cleared patch. The lambda copies i because the loop is long over when the step
    // runs.
    for (int i = 0; i < steps; ++i)
        play_.push_back([i] { platform::headless::pressKey(i % 2 ? VK_LEFT : VK_RIGHT); });
    play_.push_back([&] { EXPECT_EQ(status->text(), u"Days Left: 599") << "a day's steps"; });
    play(play_);
}

TEST_F(AdventureTest, AStepOntoAThingThatOpensAnotherScreen) {
    ASSERT_TRUE(start());
    newGame();
    clearGround({10, 10});
    // The test keeps a reference of its own to read the visits afterwards. The door is put in
    // after clearGround, which would have removed it.
    CountedRef<Door> door = makeRef<Door>();
    door->setPosition({10, 11});
    World::instance().location(0)->addObject(door.get());
    play({
        [&] { platform::headless::pressKey(VK_UP); },
        [&] {
            EXPECT_EQ(door->visits, 1);
            EXPECT_TRUE(isActiveScreen(&startMenuScreen()));
            EXPECT_EQ(MainHero::instance().position(), (Point{10, 10})) << "the visit kept the hero off";
        },
    });
}

TEST_F(AdventureTest, EnteringWithAnEmptyArmyDisgracesTheHero) {
    ASSERT_TRUE(start());
    newGame();
    // The screen is left first, so that the switch below enters it anew and finds the army already
    // empty.
    app().setActiveScreen(nullptr);
    MainHero& hero = MainHero::instance();
    Point start = hero.start();
    // The hero is moved away and given siege weapons so that each loss can be seen: had he stayed
    // on continent 0 without any, the checks would pass even if nothing happened. His start was
    // read before the move.
    hero.moveToContinent(1, {5, 5});
    while (hero.army()->squadCount() > 0)
        hero.army()->removeSquad(0);
    hero.setSiegeWeapons(true);
    switchScreen(adventureScreen());
    EXPECT_EQ(hero.continent(), 0);
    EXPECT_EQ(hero.position(), start);
    EXPECT_FALSE(hero.hasSiegeWeapons());
    // An assertion that stops the test, because the lines after it read squad 0.
    ASSERT_EQ(hero.army()->squadCount(), 1);
    EXPECT_EQ(hero.army()->squad(0)->unit().id, "Peasants");
    EXPECT_EQ(hero.army()->squad(0)->count(), 20);
    bool boxOpen = false;
    // The box is a child of the form, not a screen of its own, so it is looked for by type among
    // the children.
    for (const CountedRef<Widget>& child : formOf(*adventureScreen()).children())
        boxOpen = boxOpen || dynamic_cast<InfoBox*>(child.get());
    EXPECT_TRUE(boxOpen) << "the box that says so";
    draw();
    saveRunShot("adventure-disgraced.png");
}

TEST_F(AdventureTest, AGameFormWithoutItsCornerCellsIsFatal) {
    ASSERT_TRUE(start());
    newGame();
    app().setActiveScreen(nullptr);
    std::string text = device.get("Forms/Game/form.txt");
    for (const char* corner : {"E5", "A1"}) {
        // Each round cuts from the complete text, so exactly one corner is missing at a time and
        // the message has to name that one.
        std::string cut = text;
        size_t at = cut.find(std::string("Item:Label=") + corner + "\n");
        ASSERT_NE(at, std::string::npos);
        // Removes the item from its label line through its closing "END" line; the 4 is the length
        // of "END\n". If the label is at 100 and the END at 180, 84 characters go, 100 to 183.
        cut.erase(at, cut.find("END\n", at) + 4 - at);
        device.put("Forms/Game/form.txt", cut);
        // The changed file is loaded into a new form, since the one on the screen was filled from
        // the complete text.
        EXPECT_FATAL(makeRef<AdventureForm>()->load("Game"),
                     formatString("Not found ID <%s> in Game", corner));
    }
}

TEST_F(AdventureTest, ThePanelButtonsAreEnabledAndExitQuits) {
    ASSERT_TRUE(start());
    newGame();
    Container& form = formOf(*adventureScreen());
    for (const char* name : {"Info", "Army", "Towns", "Castles", "Map", "Menu", "Exit"})
        EXPECT_TRUE(form.findChild(name)->isEnabled()) << name;
    // Taken before the tap, because the handle is needed to ask about the window after the program
    // has closed it.
    HWND window = app().window();
    play({
        [&] { tapScreen(centreOf(*adventureScreen(), "Exit")); },
        // The loop ends with the window: no further step runs.
    });
    EXPECT_FALSE(IsWindow(window)) << "the program ends at once, without a question";
}

} // namespace
