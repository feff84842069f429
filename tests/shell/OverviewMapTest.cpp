// The overview map on the default data set: where a tap lands on the drawn cells, what hiding the
// unexplored cells hides, the buttons that show or hide them, and the continents "Prev" and "Next"
// step through.
#include <gtest/gtest.h>

#include <optional>

#include "PlayViewsSupport.h"
#include "game/shell/OverviewMap.h"
#include "game/world/Location.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/TextFormat.h"
#include "game/world/WorldSeams.h"

namespace {

// The display's 5-6-5 value of an ARGB colour.
std::uint16_t native(DWORD argb) {
    return std::uint16_t(((argb >> 19) & 0x1F) << 11 | ((argb >> 10) & 0x3F) << 5 | ((argb >> 3) & 0x1F));
}

class OverviewMapTest : public PlayViewsTest {
protected:
    // The overview over the adventure screen, its map `side` pixels square at the form's corner.
    void open(bool hide, std::optional<int> side = std::nullopt) {
        if (side) {
            std::string text = device.get("Forms/ScrMap/form.txt");
            const std::string item = "Item:Map=Map\n";
            size_t at = text.find(item);
            ASSERT_NE(at, std::string::npos);
            size_t end = text.find('\n', at + item.size());
            text.replace(at, end + 1 - at,
                         formatString("Item:Map=Map\nBounds:16,28,%d,%d\n", 16 + *side - 1, 28 + *side - 1));
            device.put("Forms/ScrMap/form.txt", text);
        }
        showOverviewMap(hide);
        map = popup<ScrMapForm>();
        ASSERT_TRUE(map);
        widget = CountedRef<OverviewMapWidget>(dynamic_cast<OverviewMapWidget*>(map->findChild("Map").get()));
        ASSERT_TRUE(widget);
    }
    static CountedRef<Location> continent(int i) { return World::instance().location(i); }
    bool visible(const char* name) const { return map->findChild(name)->isVisible(); }
    WideString status() const { return map->findChild("Status")->text(); }

    CountedRef<ScrMapForm> map;
    CountedRef<OverviewMapWidget> widget;
};

// Every cell's middle on a map of 128 and of 192 pixels: the tap there selects the cell, and the
// pixel shows its terrain.
TEST_F(OverviewMapTest, ATapAtADrawnCellsMiddleSelectsThatCell) {
    MainHero& hero = MainHero::instance();
    hero.setContinentRevealed(0);
    const Location& land = *continent(0);
    for (int side : {128, 192}) {
        SCOPED_TRACE(side);
        open(false, side);
        int c = side / 64;
        ASSERT_EQ(widget->cellSize(), c);
        // The cursor's lines and the hero's square cross the cells of one row and one column.
        Point cursor = overviewState().mapCursor;
        draw();
        int wrongPixels = 0;
        int wrongTaps = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                Point centre{widget->bounds().x + x * c + c / 2, widget->bounds().y + (63 - y) * c + c / 2};
                bool covered = land.objectAt({x, y}) || x == cursor.x || y == cursor.y;
                DWORD colour = TerrainTable::instance().kind(land.terrainKind({x, y})).color;
                if (!covered && shownPixel(centre.x, centre.y) != native(colour))
                    ++wrongPixels;
                active()->onStylus({kStylusDown, centre.x, centre.y, kModLeftButton, kButtonLeft});
                if (overviewState().mapCursor != (Point{x, y}))
                    ++wrongTaps;
            }
        EXPECT_EQ(wrongPixels, 0);
        EXPECT_EQ(wrongTaps, 0);
        map->removeFromParent();
    }
}

TEST_F(OverviewMapTest, ATapOutsideTheDrawnCellsTakesTheNearestAndASmallMapHasCellsOfOnePixel) {
    struct Case {
        int side;
        int cell;
        Point tap;
        Point selected;
    };
    // 200 pixels draw 64 cells of 3 (192): the last 8 rows and columns belong to the edge cells. A
    // map under 64 pixels draws cells of 1 pixel from its corner.
    const Case cases[] = {{200, 3, {16 + 199, 28 + 199}, {63, 0}},
                          {200, 3, {16 + 1, 28 + 1}, {0, 63}},
                          {40, 1, {16 + 39, 28 + 39}, {39, 24}},
                          {40, 1, {16 + 5, 28 + 0}, {5, 63}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        open(false, c.side);
        EXPECT_EQ(widget->cellSize(), c.cell);
        active()->onStylus({kStylusDown, c.tap.x, c.tap.y, kModLeftButton, kButtonLeft});
        EXPECT_EQ(overviewState().mapCursor, c.selected);
        map->removeFromParent();
    }
}

TEST_F(OverviewMapTest, DraggingMovesTheCursorAndNamesTheObjectUnderIt) {
    open(false);
    const Location& land = *continent(0);
    CountedRef<MapObj> town = land.town(0);
    ASSERT_TRUE(town);
    Point at = town->position();
    int c = widget->cellSize();
    Point p{widget->bounds().x + at.x * c + 1, widget->bounds().y + (63 - at.y) * c + 1};
    MainHero::instance().setContinentRevealed(0);
    active()->onStylus({kStylusMove, p.x, p.y, 0, kButtonNone});
    EXPECT_NE(overviewState().mapCursor, at) << "a pen that is not held moves nothing";
    active()->onStylus({kStylusMove, p.x, p.y, kModLeftButton, kButtonNone});
    EXPECT_EQ(overviewState().mapCursor, at);
    EXPECT_EQ(status(), u"X=" + wideDecimal(at.x) + u", Y=" + wideDecimal(at.y) + u" " + town->displayName());
}

// A town the hero has not seen, under the cursor, on a continent not revealed, revealed and hidden,
// and revealed and shown whole.
TEST_F(OverviewMapTest, HidingKeepsUnexploredCellsAndTheirObjectsBlackAndUnnamed) {
    const Location& land = *continent(0);
    CountedRef<MapObj> town;
    for (int i = 0; i < land.townCount() && !town; ++i)
        if (land.grid()->cell(land.town(i)->position()) & kCellUnexplored)
            town = land.town(i);
    ASSERT_TRUE(town) << "a town the hero has not explored";
    struct Case {
        bool revealed;
        bool hide;
        bool black;
        bool showMap;
        bool hideMap;
    };
    const Case cases[] = {{false, false, true, false, false},
                          {true, true, true, true, false},
                          {true, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.revealed << c.hide);
        if (c.revealed)
            MainHero::instance().setContinentRevealed(0);
        open(c.hide);
        overviewState().mapCursor = town->position();
        map->updateStatus();
        EXPECT_EQ(visible("ShowMap"), c.showMap);
        EXPECT_EQ(visible("HideMap"), c.hideMap);
        EXPECT_EQ(status().find(town->displayName()) == WideString::npos, c.black);
        draw();
        // Off the cursor's dotted lines through the cell's middle.
        int x = widget->bounds().x + town->x() * widget->cellSize();
        int y = widget->bounds().y + (63 - town->y()) * widget->cellSize() + 2;
        EXPECT_EQ(shownPixel(x, y) == 0, c.black);
        EXPECT_EQ(shownPixel(x, y) == native(town->overviewColor()), !c.black);
        map->removeFromParent();
    }
}

TEST_F(OverviewMapTest, ShowMapAndHideMapToggleOnARevealedContinent) {
    MainHero::instance().setContinentRevealed(0);
    open(true);
    EXPECT_TRUE(visible("ShowMap"));
    tap(map->findChild("ShowMap")->bounds().center());
    EXPECT_FALSE(overviewState().hideUnexplored);
    EXPECT_FALSE(visible("ShowMap"));
    EXPECT_TRUE(visible("HideMap"));
    tap(map->findChild("HideMap")->bounds().center());
    EXPECT_TRUE(overviewState().hideUnexplored);
    EXPECT_TRUE(visible("ShowMap"));
}

TEST_F(OverviewMapTest, NextAndPrevStepThroughTheKnownContinents) {
    MainHero& hero = MainHero::instance();
    hero.setContinentKnown(1);
    hero.setContinentKnown(3);
    hero.moveToContinent(1, continent(1)->arrival());
    open(true);
    ASSERT_EQ(overviewState().shownContinent, 1);
    Point cursor = overviewState().mapCursor;
    for (int want : {3, 0, 1}) {
        tap(map->findChild("Next")->bounds().center());
        EXPECT_EQ(overviewState().shownContinent, want);
        EXPECT_EQ(map->findChild("Title")->text(), continent(want)->displayName());
    }
    for (int want : {0, 3, 1}) {
        tap(map->findChild("Prev")->bounds().center());
        EXPECT_EQ(overviewState().shownContinent, want);
    }
    EXPECT_EQ(overviewState().mapCursor, cursor) << "the cursor stays where it was";
}

TEST_F(OverviewMapTest, TheHerosSquareOnlyOnHisContinentAndTheMapClosesByOkCancelAndEsc) {
    MainHero& hero = MainHero::instance();
    hero.setContinentKnown(1);
    open(false);
    Point cell = overviewState().heroCell;
    ASSERT_EQ(cell, hero.position());
    int c = widget->cellSize();
    Point p{widget->bounds().x + cell.x * c, widget->bounds().y + (63 - cell.y) * c + c - 1};
    shot("overview-map-own.png");
    EXPECT_EQ(shownPixel(p.x, p.y), 0xFFFF);
    tap(map->findChild("Next")->bounds().center());
    draw();
    EXPECT_NE(shownPixel(p.x, p.y), 0xFFFF) << "not on another continent";
    shot("overview-map.png");
    for (int way = 0; way < 3; ++way) {
        if (way == 0)
            tap(map->findChild("OK")->bounds().center());
        else if (way == 1)
            tap(map->findChild("Cancel")->bounds().center());
        else
            escape();
        EXPECT_FALSE(popup<ScrMapForm>()) << way;
        EXPECT_TRUE(isActiveScreen(adventureScreen()));
        if (way < 2)
            open(false);
    }
}

// The site that reveals a continent opens the map through the world's seam, shown whole.
TEST_F(OverviewMapTest, TheWorldsSeamOpensTheMapWithoutHiding) {
    ::showOverviewMap(false);
    ASSERT_TRUE(popup<ScrMapForm>());
    EXPECT_FALSE(overviewState().hideUnexplored);
    EXPECT_EQ(popup<ScrMapForm>()->findChild("Cancel")->text(), u"Cancel");
}

} // namespace
