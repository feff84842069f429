// The gate lists on the default data set's headless device: the places each lists, their pages with
// the continents' headers, paging and the focus from page to page, and the journey a choice makes.
#include <functional>

#include "engine/gui/ButtonText.h"
#include "engine/gui/Label.h"
#include "game/world/CastleGateList.h"
#include "game/world/GateListScreen.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/TownGateList.h"
#include "tests/world/LanguageText.h"
#include "tests/world/TownWorld.h"

namespace {

// Both lists share one form type, so the helpers work on either. The forms belong to their screens
// and are passed by reference; opening a list again builds its pages from the world as it is then.
class GateListTest : public TownWorldTest {
protected:
    static TownsListForm& openTowns() {
        // The list must be shown before its form is read, so that its pages match the current
        // world.
        showTownGateList();
        return list(townGateScreen());
    }
    static TownsListForm& openCastles() {
        showCastleGateList();
        return list(castleGateScreen());
    }
    // A cast to a reference throws std::bad_cast when the root form has another type, so a wrong
    // screen fails at once instead of giving a null to follow.
    static TownsListForm& list(Screen& screen) { return dynamic_cast<TownsListForm&>(*screen.rootForm()); }
    // Tests measure in lines of the font the pages use, so no pixel height is written into them.
    static int lineHeight() { return defaultFont()->height(); }

    // A visited town on the continent, on grass with free cells round it.
    static CountedRef<TownMapObj> visitedTown(const char* id, Point cell, int index = 0,
                                              const char* spell = "LightningSpell") {
        CountedRef<TownMapObj> town = addTown(id, cell, spell, index);
        visit(*town);
        return town;
    }
    // The town's visit marks it; its screen stays shut here.
    static void visit(TownMapObj& town) {
        // The seams are shared state. They are copied, the town screen's hook is emptied for this
        // one visit, and the copy is put back so later code finds the hook again.
        WorldSeams seams = worldSeams();
        worldSeams().showTownScreen = nullptr;
        town.visit();
        worldSeams() = seams;
    }

    // The page's lines, top to bottom: "[header]" for a continent, the id for a place.
    static std::vector<std::string> lines(const TownsListPage& page) {
        std::vector<std::string> out;
        // Places are told from headers by type: a ButtonText is a place, anything else is taken
        // for a continent's header. The ids come from the widget names, not the shown texts.
        for (const CountedRef<Widget>& child : page.children())
            out.push_back(dynamic_cast<ButtonText*>(child.get()) ? child->name()
                                                                 : "[" + toNarrow(child->text()) + "]");
        return out;
    }
    static std::vector<std::vector<std::string>> allPages(const TownsListForm& form) {
        std::vector<std::vector<std::string>> out;
        for (int i = 0; i < form.pageCount(); ++i)
            out.push_back(lines(*form.page(i)));
        return out;
    }
    // The list box made exactly `n` lines tall, the pages built again.
    static void fitLines(TownsListForm& form, int n) {
        CountedRef<Widget> box = form.findChild("ListBox");
        Rect bounds = box->bounds();
        // The box holds exactly n lines with nothing over, so n = 10 gives room for ten lines and
        // an eleventh has to go to a new page.
        bounds.h = n * lineHeight();
        box->setBounds(bounds);
        // Opening the list already built pages for the old height; without this call the new
        // bounds would not show in them.
        form.buildPages();
    }
    void tapOn(Widget& widget) {
        // The widget's bounds are used directly as screen coordinates, so it has to be on the open
        // screen and, for a place, on the shown page.
        Point centre = widget.bounds().center();
        tapAt(centre.x, centre.y);
    }
    void key(UINT virtualKey) {
        platform::headless::pressKey(virtualKey);
        // The press is only handed to the headless platform; the step lets the game take it before
        // the test looks at the result.
        step();
    }
    static NarrowString focused(const TownsListForm& form) {
        // The focus among places belongs to the shown page, not to the form itself.
        CountedRef<Widget> item = form.shownPage()->focusedChild();
        return item ? item->name() : "(none)";
    }
    static MainHero& hero() { return MainHero::instance(); }
};

TEST_F(GateListTest, EachListShowsTheVisitedPlacesWithTheirSpellOrHolder) {
    makeWorld(2);
    visitedTown("Yarrowin", {10, 10});
    addTown("Quillbrook", {20, 10}, "FireballSpell");
    // The same cell as Yarrowin but on the second continent, so the two towns do not collide.
    visitedTown("Caskerel", {10, 10}, 1, "TownGateSpell");
    hero().spells()->add("TownGateSpell", 2);
    TownsListForm& towns = openTowns();
    EXPECT_EQ(towns.findChild("Header")->text(), u"Towns you have visited");
    EXPECT_EQ(towns.findChild("Count")->text(), u"Spells available: 2");
    EXPECT_EQ(towns.findChild("Cancel")->text(), u"Cancel");
    EXPECT_EQ(allPages(towns),
              (std::vector<std::vector<std::string>>{{"[Vaelmark]", "Yarrowin", "[Sorrowen]", "Caskerel"}}))
        << "a town never entered is not listed";
    EXPECT_EQ(towns.shownPage()->findChild("Yarrowin")->text(), u"Yarrowin (Lightning)");
    EXPECT_EQ(towns.shownPage()->findChild("Caskerel")->text(), u"Caskerel (Town Gate)");

    // The registry has to be filled before a villain can be taken from it by index.
    VillainRegistry::instance().loadDefinitions();
    CountedRef<Villain> villain = VillainRegistry::instance().at(0);
    CountedRef<CastleObj> mine = addCastle("Mossgarde", {30, 40});
    // The three visited castles cover the three texts in brackets: the player's, a villain's, and
    // the one left with the owner it was created with.
    mine->setOwner(makeRef<PlayerOwner>(*mine));
    CountedRef<CastleObj> held = addCastle("Vennacourt", {40, 40});
    held->setOwner(makeRef<VillainOwner>(*held, villain));
    CountedRef<CastleObj> wild = addCastle("Tharnwall", {50, 40});
    CountedRef<CastleObj> unseen = addCastle("Drunholme", {20, 40});
    // `unseen` is left out on purpose: it exists on the map but must not appear in the list.
    for (CastleObj* castle : {mine.get(), held.get(), wild.get()})
        castle->setFlags(kCastleVisited | kCastleGarrisonKnown, true);
    TownsListForm& castles = openCastles();
    EXPECT_EQ(castles.findChild("Header")->text(), u"Castles you have visited");
    // Each list counts its own spell. The hero holds two town gate spells, yet the castle list
    // shows 0.
    EXPECT_EQ(castles.findChild("Count")->text(), u"Spells available: 0");
    // Vennacourt was added before Tharnwall but is listed after it, so the order comes from the
    // names and not from the map.
    EXPECT_EQ(allPages(castles), (std::vector<std::vector<std::string>>{
                                     {"[Vaelmark]", "Mossgarde", "Tharnwall", "Vennacourt"}}));
    EXPECT_EQ(castles.shownPage()->findChild("Mossgarde")->text(), u"Mossgarde (Your)");
    EXPECT_EQ(castles.shownPage()->findChild("Vennacourt")->text(),
              u"Vennacourt (" + villain->displayName() + u")");
    EXPECT_EQ(castles.shownPage()->findChild("Tharnwall")->text(), u"Tharnwall (Various groups of monsters)");

    // A castle that falls back to monsters is no longer known as visited.
    held->makeMonsterHeld(continent(0));
    // The list is opened again, not just read again, because its pages are built when it opens.
    EXPECT_EQ(allPages(openCastles()),
              (std::vector<std::vector<std::string>>{{"[Vaelmark]", "Mossgarde", "Tharnwall"}}));
}

TEST_F(GateListTest, PagesFillTheListBoxAContinentAtATimeAndABreakRepeatsItsHeader) {
    using Pages = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        int lines;
        // Index i is the continent and also picks the letter of its ids, so {0, 2} gives no "a"
        // places and b1, b2 on the second continent.
        std::vector<int> placesPerContinent;
        Pages pages;
    };
    // A header uses a line like a place does. With {4, 6} and ten lines, 1 + 4 + 1 + 4 fills the
    // first page after b4, so b5 opens the next one under a repeated header. With four lines and
    // five places, each page has a header and at most three places.
    const Case cases[] = {
        {"ten lines, three continents of four",
         10,
         {4, 4, 4},
         {{"[Vaelmark]", "a1", "a2", "a3", "a4", "[Sorrowen]", "b1", "b2", "b3", "b4"},
          {"[Ithquar]", "c1", "c2", "c3", "c4"}}},
        {"a break inside a continent",
         10,
         {4, 6},
         {{"[Vaelmark]", "a1", "a2", "a3", "a4", "[Sorrowen]", "b1", "b2", "b3", "b4"},
          {"[Sorrowen]", "b5", "b6"}}},
        {"a continent without places takes no line", 10, {0, 2}, {{"[Sorrowen]", "b1", "b2"}}},
        {"four lines, five places", 4, {5}, {{"[Vaelmark]", "a1", "a2", "a3"}, {"[Vaelmark]", "a4", "a5"}}},
        {"no place at all: one empty page", 4, {0, 0}, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world; otherwise the towns of the case before would still be
        // listed.
        makeWorld(int(c.placesPerContinent.size()));
        for (int i = 0; i < int(c.placesPerContinent.size()); ++i)
            for (int j = 1; j <= c.placesPerContinent[size_t(i)]; ++j)
                visitedTown(formatString("%c%d", 'a' + i, j).c_str(), {4 * j, 10 + i}, i);
        TownsListForm& form = openTowns();
        // The box can only be resized once the list is open, since it is found among the form's
        // children.
        fitLines(form, c.lines);
        EXPECT_EQ(allPages(form), c.pages);
        EXPECT_EQ(form.currentPage(), 0);
        // This holds for the case without places too: its single empty page means there is still a
        // page to show.
        EXPECT_EQ(form.shownPage(), form.page(0));
    }

    // Where the lines lie: headers 2 pixels in, places 10 in, a line of the default font each.
    makeWorld(3);
    for (int i = 0; i < 3; ++i)
        for (int j = 1; j <= 4; ++j)
            visitedTown(formatString("%c%d", 'a' + i, j).c_str(), {4 * j, 10}, i);
    TownsListForm& form = openTowns();
    fitLines(form, 10);
    const Rect area = form.findChild("ListBox")->bounds();
    const int line = lineHeight();
    // A reference into the first page's children, good only while the pages are not built again.
    const auto& first = form.page(0)->children();
    // A header keeps the box's full width although it starts 2 pixels in, while a place gives up
    // the 10 pixels it is moved by.
    EXPECT_EQ(first[0]->bounds(), (Rect{area.x + 2, area.y, area.w, line}));
    EXPECT_EQ(first[1]->bounds(), (Rect{area.x + 10, area.y + line, area.w - 10, line}));
    // The tenth line starts nine line heights down and so ends exactly at the bottom of the
    // ten-line box.
    EXPECT_EQ(first[9]->bounds(), (Rect{area.x + 10, area.y + 9 * line, area.w - 10, line}));
    EXPECT_EQ(form.page(1)->children()[0]->bounds(), (Rect{area.x + 2, area.y, area.w, line}));
    // Only places take the focus, which is why the arrow keys step from a4 to b1 without stopping
    // at the header between them.
    EXPECT_TRUE(first[1]->isFocusable());
    EXPECT_FALSE(first[0]->isFocusable());
}

TEST_F(GateListTest, PlacesAreSortedByTheirTextsUnitsAsUnsignedNumbers) {
    makeWorld();
    // Code points would put the face after the wide W; signed units would put both before "Zed".
    ScopedLanguage language(u"[Zed]\nZed\n[Apple]\napple\n[Eclair]\n\u00C9clair\n[Smile]\n\U0001F600mile\n"
                            u"[Wide]\n\uFF37ide\n[LightningSpell]\nLightning\n");
    // The towns are added in exactly the reverse of the expected order, and sorting by id would
    // put Apple first. The first units of the texts are 0x5A, 0x61, 0xC9, 0xD83D and 0xFF37, which
    // gives Zed, Apple, Eclair, Smile, Wide.
    for (const char* id : {"Wide", "Smile", "Eclair", "Apple", "Zed"})
        visitedTown(id, {4 + 4 * int(continent(0).townCount()), 10});
    EXPECT_EQ(allPages(openTowns()), (std::vector<std::vector<std::string>>{
                                         {"[Vaelmark]", "Zed", "Apple", "Eclair", "Smile", "Wide"}}));
}

TEST_F(GateListTest, PagingAndTheFocusWrapAroundTheList) {
    makeWorld(3);
    for (int i = 0; i < 3; ++i)
        for (int j = 1; j <= 4; ++j)
            visitedTown(formatString("%c%d", 'a' + i, j).c_str(), {4 * j, 10}, i);
    TownsListForm& form = openTowns();
    fitLines(form, 10);
    // Twelve places and three headers make 15 lines: ten on the first page, five on the second.
    // The rest of the test reads page(1), so it stops here if that page is not there.
    ASSERT_EQ(form.pageCount(), 2);
    EXPECT_EQ(focused(form), "a1");

    tapOn(*form.findChild("PgUp"));
    EXPECT_EQ(form.currentPage(), 1) << "before the first page comes the last";
    // Just the shown page is a child of the form. The other stays in the form's page list and is
    // swapped in when its turn comes.
    EXPECT_TRUE(form.hasChild(form.page(1).get()));
    EXPECT_FALSE(form.hasChild(form.page(0).get()));
    tapOn(*form.findChild("PgDown"));
    EXPECT_EQ(form.currentPage(), 0) << "after the last page comes the first";
    tapOn(*form.findChild("PgDown"));
    EXPECT_EQ(form.currentPage(), 1);
    tapOn(*form.findChild("Teleport"));
    EXPECT_EQ(form.currentPage(), 1) << "the Teleport button only names the list's use";
    EXPECT_TRUE(isActiveScreen(&townGateScreen()));

    // Building the pages again returns to page 0 with a1 focused, a known start for counting key
    // presses.
    form.buildPages();
    // Seven steps from a1: a2, a3, a4, b1, b2, b3, b4, the last place on the page.
    for (int i = 0; i < 7; ++i)
        key(VK_DOWN);
    EXPECT_EQ(focused(form), "b4");
    // One more step turns the page and lands on its first place; going back up must land on the
    // last place of the page before, not on its first.
    key(VK_DOWN);
    EXPECT_EQ(form.currentPage(), 1) << "down from the page's last place";
    EXPECT_EQ(focused(form), "c1");
    key(VK_UP);
    EXPECT_EQ(form.currentPage(), 0) << "up from the page's first place";
    EXPECT_EQ(focused(form), "b4");
    for (int i = 0; i < 7; ++i)
        key(VK_UP);
    EXPECT_EQ(focused(form), "a1");
    key(VK_UP);
    EXPECT_EQ(form.currentPage(), 1) << "up from the first place of all: the last";
    EXPECT_EQ(focused(form), "c4");
    key(VK_DOWN);
    EXPECT_EQ(form.currentPage(), 0);
    EXPECT_EQ(focused(form), "a1");
}

TEST_F(GateListTest, WithoutAListBoxThereAreNoPagesAndPagingDoesNothing) {
    makeWorld();
    visitedTown("Yarrowin", {10, 10});
    // Made directly and not through its screen, so it has no children, and no "ListBox" to size
    // pages by.
    CountedRef<TownGateList> form = makeRef<TownGateList>();
    form->buildPages();
    EXPECT_EQ(form->pageCount(), 0);
    // With no pages there is nothing to show, unlike a list with a box but no places, which has
    // one empty page.
    EXPECT_FALSE(form->shownPage());
    CountedRef<ButtonText> pgDown = makeRef<ButtonText>();
    pgDown->setName("PgDown");
    GuiMessage message("Button");
    // The message still counts as handled although there is no page to turn to.
    EXPECT_TRUE(sendGuiMessage(pgDown.get(), form.get(), message));
    // Wrapping has no page count to work with here, so the index must stay at 0.
    EXPECT_EQ(form->currentPage(), 0);
    // Moving the focus has to cope with a null shown page.
    form->moveFocus(+1);
    EXPECT_EQ(form->pageCount(), 0);
}

TEST_F(GateListTest, AChoiceTakesTheHeroThereOnceAndSpendsOneSpell) {
    enum class List { Towns, Castles };
    struct Case {
        const char* what;
        List list;
        // Runs after the common hero and world are ready and before the list opens, so it can add
        // places or undo part of that start.
        std::function<void(GateListTest&)> setUp;
        const char* chosen;
        // The hero's continent and cell afterwards; a cell of (-1, -1) is any free cell beside the town.
        int continent;
        Point cell;
        int spellsLeft;
        bool cantCastBox;
    };
    // Where a hero who makes no journey is expected to be still standing.
    constexpr Point kStay{30, 30};
    // A marker, not a place: the check for it measures the distance to the town instead of
    // comparing cells.
    constexpr Point kBeside{-1, -1};
    const Case cases[] = {
        {"a free cell beside the town", List::Towns,
         [](GateListTest&) {
             visitedTown("Yarrowin", {10, 10}, 1);
         },
         "Yarrowin", 1, kBeside, 1, false},
        {"no free cell beside the town", List::Towns,
         [](GateListTest&) {
             visitedTown("Yarrowin", {10, 10}, 1);
             // Blocks all eight neighbours; `dx || dy` leaves out the town's own cell. The journey
             // fails before the spell is spent, so both remain.
             for (int dy = -1; dy <= 1; ++dy)
                 for (int dx = -1; dx <= 1; ++dx)
                     if (dx || dy)
                         setTerrain({10 + dx, 10 + dy}, kMountainKind, 1);
         },
         "Yarrowin", 0, kStay, 2, false},
        {"a hero who cannot cast", List::Towns,
         [](GateListTest&) {
             visitedTown("Yarrowin", {10, 10}, 1);
             // A new hero has not had enableSpells called, which is the point of the case. His
             // position and the two spells are lost with the old one and must be given again.
             MainHero::instance() = MainHero();
             MainHero::instance().moveToContinent(0, {30, 30});
             MainHero::instance().spells()->add("TownGateSpell", 2);
         },
         "Yarrowin", 0, kStay, 2, true},
        {"no town gate spell in the book", List::Towns,
         [](GateListTest&) {
             visitedTown("Yarrowin", {10, 10}, 1);
             // The list still opens and the place can still be tapped; the tap just does nothing,
             // and shows no message either.
             MainHero::instance().spells()->remove("TownGateSpell", 2);
         },
         "Yarrowin", 0, kStay, 0, false},
        {"a repeated id: the first continent's town, one spell", List::Towns,
         [](GateListTest&) {
             // The choice is matched by id, and both towns fit it. A second journey would end on
             // continent 2 with no spell left.
             visitedTown("Twin", {10, 10}, 1);
             visitedTown("Twin", {40, 40}, 2);
         },
         "Twin", 1, kBeside, 1, false},
        {"a castle's gate below its anchor row",
         List::Castles,
         [](GateListTest&) {
             // The gate is one row less than the anchor: a castle at {30, 40} puts the hero at
             // {30, 39}.
             addCastle("Mossgarde", {30, 40}, 1)->setFlags(kCastleVisited, true);
         },
         "Mossgarde",
         1,
         {30, 39},
         1,
         false},
        {"a castle on row 0 has no gate on the map", List::Castles,
         [](GateListTest&) {
             // Row 0 would give a gate on row -1. The hero stays where he is and keeps both
             // spells.
             addCastle("Mossgarde", {30, 0}, 1)->setFlags(kCastleVisited, true);
         },
         "Mossgarde", 0, kStay, 2, false},
        {"a castle choice needs no casting, only the spell",
         List::Castles,
         [](GateListTest&) {
             addCastle("Mossgarde", {30, 40}, 1)->setFlags(kCastleVisited, true);
             // The same new hero who is refused in the town list. Here he travels, as castles do
             // not ask whether he can cast.
             MainHero::instance() = MainHero();
             MainHero::instance().moveToContinent(0, {30, 30});
             MainHero::instance().spells()->add("CastleGateSpell", 2);
         },
         "Mossgarde",
         1,
         {30, 39},
         1,
         false},
        {"a repeated castle id: one journey, one spell",
         List::Castles,
         [](GateListTest&) {
             addCastle("Twin", {30, 40}, 1)->setFlags(kCastleVisited, true);
             // Taking this castle as well would leave the hero at {20, 49} on continent 2 with no
             // spell.
             addCastle("Twin", {20, 50}, 2)->setFlags(kCastleVisited, true);
         },
         "Twin",
         1,
         {30, 39},
         1,
         false},
        // Last: it leaves kind 0 walkable.
        {"an edge town whose cells off the map read as walkable", List::Towns,
         [](GateListTest&) {
             // The terrain table is loaded after the text is parsed, so that kind 0 takes the new
             // value. The table is shared, and nothing here puts it back.
             ReadBuffer walkable = bufferFromText("Terrains { 0 { Walk = 1 } }");
             parseConfig(rootDispatcher(), walkable);
             TerrainTable::instance().load();
             visitedTown("Yarrowin", {0, 0}, 1);
             // A town in the corner has only these three neighbours on the map. With them blocked,
             // the other five have a negative coordinate and must be refused for that, even though
             // they read as walkable.
             for (Point cell : {Point{1, 0}, Point{0, 1}, Point{1, 1}})
                 setTerrain(cell, kMountainKind, 1);
         },
         "Yarrowin", 0, kStay, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hero is a single shared instance. Without a new one, spells left from the case
        // before could add to the two given below.
        hero() = MainHero();
        makeWorld(3);
        const char* spell = c.list == List::Towns ? "TownGateSpell" : "CastleGateSpell";
        hero().enableSpells();
        hero().spells()->add(spell, 2);
        // The hero sails: a journey puts him ashore.
        hero().setTravelMode(TravelMode::Water);
        // Must come before the list is opened, because the pages are built from the places visited
        // by then.
        c.setUp(*this);
        TownsListForm& form = c.list == List::Towns ? openTowns() : openCastles();
        // The cast gives both branches the common type Screen&, which the conditional needs.
        Screen& screen = c.list == List::Towns ? static_cast<Screen&>(townGateScreen()) : castleGateScreen();
        CountedRef<Widget> item = form.shownPage()->findChild(c.chosen);
        // Stops the case here when the place is not listed, since the tap below follows the
        // pointer.
        ASSERT_TRUE(item);
        tapOn(*item);
        EXPECT_EQ(hero().continent(), c.continent);
        EXPECT_EQ(hero().spells()->count(spell), c.spellsLeft);
        // Continent 0 doubles as "no journey": the hero starts there, and each case that travels
        // ends on continent 1.
        const bool moved = c.continent != 0;
        EXPECT_EQ(isActiveScreen(&map()), moved) << "a journey leaves the list";
        if (moved) {
            EXPECT_EQ(hero().travelMode(), TravelMode::Land);
            if (c.cell == kBeside) {
                CountedRef<MapObj> town = continent(c.continent).findTown(c.chosen);
                // A distance of 1 accepts any of the eight neighbours, diagonals included, but not
                // the town's own cell.
                EXPECT_EQ(chebyshevDistance(hero().position(), town->position()), 1);
            } else {
                EXPECT_EQ(hero().position(), c.cell);
            }
        } else {
            EXPECT_EQ(hero().position(), kStay);
            EXPECT_TRUE(isActiveScreen(&screen)) << "the list stays open";
            // A message box is looked for as the form's front child. The list is checked for being
            // empty first, because front() on an empty one is undefined.
            auto* box =
                form.children().empty() ? nullptr : dynamic_cast<InfoBox*>(form.children().front().get());
            // Checked both ways: only the hero who cannot cast gets a box, while a blocked town or
            // a missing spell must not open one.
            EXPECT_EQ(box != nullptr, c.cantCastBox);
            if (box) {
                // rfind with position 0 only matches at the start, so the box may hold more text
                // after this sentence.
                EXPECT_EQ(
                    box->findChild("StaticText")->text().rfind(u"You have not learned to cast spells.", 0),
                    0u);
            }
        }
    }
}

TEST_F(GateListTest, CancelAndEscReturnToTheMap) {
    makeWorld();
    visitedTown("Yarrowin", {10, 10});
    TownsListForm& form = openTowns();
    tapOn(*form.findChild("Cancel"));
    EXPECT_TRUE(isActiveScreen(&map()));
    // There are no castles in this world, so esc is also shown to close a list whose only page is
    // empty.
    openCastles();
    key(VK_ESCAPE);
    EXPECT_TRUE(isActiveScreen(&map()));
}

} // namespace
