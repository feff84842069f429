// Focus and navigation: tab order, "Vert"/"Horiz" modes, spatial neighbours and the default button.
#include "engine/gui/Container.h"

#include "tests/gui/GuiTestSupport.h"

namespace {

struct Item {
    const char* name;
    Rect bounds;
};

class NavigationTest : public GuiTest {
protected:
    // Focusable probes that handle no key, added at the bottom in order (the first is the front).
    void build(std::initializer_list<Item> items) {
        // Each call starts a fresh container, so tests that build in a loop carry over no focus,
        // tab order or mode.
        form = new Container;
        for (const Item& item : items) {
            CountedRef<Probe> p = makeProbe(log, item.name, item.bounds);
            // Made focusable before it is added, because the first focusable child added takes the
            // focus.
            p->makeFocusable();
            form->addChildAtBottom(p);
        }
    }
    // The name must belong to a child of the form, as the result is dereferenced unchecked.
    Widget& child(const char* name) { return *form->findChild(name); }
    // "-" stands for no focus, so a test can compare plain strings.
    std::string focused() const {
        CountedRef<Widget> f = form->focusedChild();
        return f ? f->name() : "-";
    }
    void focus(const char* name) { form->moveFocus(form->findChild(name).get()); }

    CountedRef<Container> form;
};

struct StepCase {
    const char* from;
    KeyCode key;
    bool handled;
    const char* to;
};

// Every case sets its own starting focus, so the cases do not form a chain and their order does
// not matter. For an unhandled key the expected end is the starting child.
void runSteps(Container& form, const std::vector<StepCase>& cases,
              const std::function<void(const char*)>& focus, const std::function<std::string()>& focused) {
    for (const StepCase& c : cases) {
        focus(c.from);
        EXPECT_EQ(form.onKey(c.key, true), c.handled) << c.from << " key " << c.key;
        EXPECT_EQ(focused(), c.to) << c.from << " key " << c.key;
    }
}

// The case list needs its own parentheses at each use, since the preprocessor would otherwise
// split it at the commas inside the braces.
#define RUN_STEPS(cases)                                                                                     \
    runSteps(                                                                                                \
        *form, cases, [this](const char* n) { focus(n); }, [this] { return focused(); })

// Disabled B is skipped, so Tab goes from A to C and from there back to A. The last step leaves
// the focus on A, which is why one step backwards wraps to C.
TEST_F(NavigationTest, TabWalksTheListFrontToBackAndWrapsWithoutATabOrder) {
    build({{"A", {0, 0, 10, 10}}, {"B", {20, 0, 10, 10}}, {"C", {40, 0, 10, 10}}});
    EXPECT_EQ(focused(), "A") << "the first focusable child added takes the focus";
    child("B").enable(false);
    RUN_STEPS((std::vector<StepCase>{{"A", kKeyTab, true, "C"}, {"C", kKeyTab, true, "A"}}));
    EXPECT_EQ(form->nextInTabOrder(-1)->name(), "C");
}

TEST_F(NavigationTest, KeyUpNeverMovesTheFocus) {
    build({{"A", {0, 0, 10, 10}}, {"B", {20, 0, 10, 10}}});
    EXPECT_FALSE(form->onKey(kKeyTab, false));
    EXPECT_EQ(focused(), "A");
}

// With both ends disabled the search goes round and arrives at B again. That counts as handled
// although the focus has not moved. Left and Right are not taken in this mode.
TEST_F(NavigationTest, VerticalTabOrderWithDisabledEndsComesBackToTheMiddle) {
    build({{"A", {0, 0, 10, 10}}, {"B", {0, 20, 10, 10}}, {"C", {0, 40, 10, 10}}});
    form->setTabOrder("A,B,C/Vert");
    EXPECT_EQ(form->navigationMode(), kNavigateVert);
    child("A").enable(false);
    child("C").enable(false);
    RUN_STEPS((std::vector<StepCase>{{"B", kKeyTab, true, "B"},
                                     {"B", kKeyDown, true, "B"},
                                     {"B", kKeyUp, true, "B"},
                                     {"B", kKeyLeft, false, "B"},
                                     {"B", kKeyRight, false, "B"}}));
}

// The listed order C, A, B decides, not the positions: Right from B, the last name, wraps to C.
// Horizontal mode leaves Up and Down unhandled, while Tab still steps forward.
TEST_F(NavigationTest, TabOrderModesStepThroughTheListAndWrap) {
    build({{"A", {0, 0, 10, 10}}, {"B", {0, 20, 10, 10}}, {"C", {0, 40, 10, 10}}});
    form->setTabOrder("C,A,B/Horiz");
    EXPECT_EQ(focused(), "C") << "the first listed child that exists gets the focus";
    RUN_STEPS((std::vector<StepCase>{{"C", kKeyRight, true, "A"},
                                     {"B", kKeyRight, true, "C"},
                                     {"C", kKeyLeft, true, "B"},
                                     {"A", kKeyTab, true, "B"},
                                     {"A", kKeyUp, false, "A"},
                                     {"A", kKeyDown, false, "A"},
                                     {"A", kKeyEnter, false, "A"}}));
}

// X has no place in the list to step on from, so Tab starts at the front with B.
TEST_F(NavigationTest, FocusedChildOutsideTheTabOrderGoesToTheFirstListed) {
    build({{"A", {0, 0, 10, 10}}, {"B", {0, 20, 10, 10}}, {"X", {0, 40, 10, 10}}});
    form->setTabOrder("B,A");
    focus("X");
    EXPECT_TRUE(form->onKey(kKeyTab, true));
    EXPECT_EQ(focused(), "B");
}

// The mode is what follows the last slash, so "a/b/Vert" keeps "a/b" as a name. Without a slash
// the mode stays as it was; an empty or unknown suffix, "horiz" included, sets free mode. Spaces
// are kept and an empty name in the middle counts, but a trailing comma adds none.
TEST_F(NavigationTest, TabOrderTextRules) {
    struct Case {
        const char* text;
        int modeBefore;
        std::vector<std::string> names;
        int mode;
    } cases[] = {
        {"A,B", kNavigateVert, {"A", "B"}, kNavigateVert},
        {"A,B/", kNavigateVert, {"A", "B"}, kNavigateFree},
        {"A/Horiz", kNavigateFree, {"A"}, kNavigateHoriz},
        {"A/horiz", kNavigateVert, {"A"}, kNavigateFree},
        {"A,,B,", kNavigateFree, {"A", "", "B"}, kNavigateFree},
        {" A, B", kNavigateFree, {" A", " B"}, kNavigateFree},
        {"a/b/Vert", kNavigateFree, {"a/b"}, kNavigateVert},
        {"/Vert", kNavigateFree, {}, kNavigateVert},
        {"", kNavigateHoriz, {}, kNavigateHoriz},
    };
    for (const Case& c : cases) {
        // The form has no children here, which shows that names are stored whether or not a child
        // bears them.
        build({});
        form->setNavigationMode(c.modeBefore);
        form->setTabOrder(c.text);
        EXPECT_EQ(form->tabOrder(), c.names) << c.text;
        EXPECT_EQ(form->navigationMode(), c.mode) << c.text;
    }
}

// The probes are added without being focusable, so the flag on B and C can only come from the tab
// order. "Missing" is passed over when the first focus is chosen.
TEST_F(NavigationTest, TabOrderMakesNamedChildrenFocusableAndFocusesTheFirst) {
    form = new Container;
    for (const char* name : {"A", "B", "C"})
        form->addChildAtBottom(makeProbe(log, name));
    form->setTabOrder("Missing,B,C");
    EXPECT_FALSE(child("A").hasFlags(kWidgetFocusable));
    EXPECT_TRUE(child("B").hasFlags(kWidgetFocusable));
    EXPECT_TRUE(child("C").hasFlags(kWidgetFocusable));
    EXPECT_EQ(focused(), "B");
}

// A and B are focusable, but a tab order limits the search to its own names. None of them exists,
// so Tab has no target and is left unhandled.
TEST_F(NavigationTest, TabOrderNamingNoChildLeavesNothingToFocus) {
    build({{"A", {0, 0, 10, 10}}, {"B", {0, 20, 10, 10}}});
    form->setTabOrder("X,Y");
    EXPECT_EQ(form->firstFocusable().get(), nullptr);
    form->moveFocus(nullptr);
    EXPECT_FALSE(form->onKey(kKeyTab, true));
}

// All three share the same rows, so Left and Right wrap within the row. Nothing else lies in M's
// column, so Up and Down stay unhandled.
TEST_F(NavigationTest, FreeModeRowWrapsSidewaysAndFindsNothingAboveOrBelow) {
    build({{"L", {0, 0, 10, 10}}, {"M", {20, 0, 10, 10}}, {"R", {40, 0, 10, 10}}});
    RUN_STEPS((std::vector<StepCase>{{"L", kKeyRight, true, "M"},
                                     {"R", kKeyRight, true, "L"},
                                     {"L", kKeyLeft, true, "R"},
                                     {"M", kKeyLeft, true, "L"},
                                     {"M", kKeyDown, false, "M"},
                                     {"M", kKeyUp, false, "M"}}));
}

// Each column holds two children, so Down from B1 wraps to the top at T1 and Up from T2 wraps to
// the bottom at B2.
TEST_F(NavigationTest, FreeModeGridMovesToTheNeighbourInTheSameColumnOrRow) {
    // T1 T2 over B1 B2; B2 is first in the list so sorting is what orders the column.
    build(
        {{"B2", {20, 20, 10, 10}}, {"T1", {0, 0, 10, 10}}, {"T2", {20, 0, 10, 10}}, {"B1", {0, 20, 10, 10}}});
    RUN_STEPS((std::vector<StepCase>{{"T1", kKeyDown, true, "B1"},
                                     {"B1", kKeyDown, true, "T1"},
                                     {"T2", kKeyUp, true, "B2"},
                                     {"B1", kKeyRight, true, "B2"},
                                     {"T2", kKeyLeft, true, "T1"}}));
}

TEST_F(NavigationTest, ColumnsThatMerelyTouchCountAsOverlapping) {
    // One free column between them: no overlap.
    build({{"Top", {0, 0, 10, 10}}, {"Touching", {11, 30, 10, 10}}, {"Apart", {21, 60, 10, 10}}});
    // Top ends at 0 + 10 = 10 and Touching begins at 11, with Apart further off still, so Down
    // finds no candidate.
    RUN_STEPS((std::vector<StepCase>{{"Top", kKeyDown, false, "Top"}}));
    // Top's last column is 9 and Touching's first is 10: the ranges touch.
    child("Touching").setBounds({10, 30, 10, 10});
    RUN_STEPS((std::vector<StepCase>{{"Top", kKeyDown, true, "Touching"}}));
}

TEST_F(NavigationTest, SidewaysFindsNothingFromAFocusedChildLowerThanThreePixels) {
    // No centre lies strictly inside rows 4..4 of a two-pixel child, its own included: no candidates.
    build({{"A", {0, 0, 10, 10}}, {"Thin", {20, 4, 10, 2}}, {"C", {40, 0, 10, 10}}});
    focus("Thin");
    EXPECT_EQ(form->spatialNeighbour(kDirectionRight, true).get(), nullptr);
    EXPECT_FALSE(form->onKey(kKeyRight, true));
    EXPECT_EQ(focused(), "Thin");
    // Three pixels cover rows 4 to 6, and C's centre at row 5 now lies strictly between them.
    child("Thin").setBounds({20, 4, 10, 3});
    EXPECT_EQ(form->spatialNeighbour(kDirectionRight, true)->name(), "C") << "three pixels high is enough";
}

// The second argument turns wrapping on. Without it nothing lies to the right of R, where the key
// handling in the row test goes round to L.
TEST_F(NavigationTest, SpatialWithoutWrapStopsAtTheEnds) {
    build({{"L", {0, 0, 10, 10}}, {"R", {20, 0, 10, 10}}});
    focus("R");
    EXPECT_EQ(form->spatialNeighbour(kDirectionRight, false).get(), nullptr);
    EXPECT_EQ(form->spatialNeighbour(kDirectionLeft, false)->name(), "L");
    form->moveFocus(nullptr);
    EXPECT_EQ(form->spatialNeighbour(kDirectionLeft, false)->name(), "L")
        << "nothing focused: first focusable";
}

// A has the focus, yet the log holds only OK: the default button is focused and given the key
// before A is asked. It must handle the key, or the others would be tried as well.
TEST_F(NavigationTest, StartKeyGoesToAVisibleEnabledDefaultButtonFirst) {
    build({{"A", {0, 0, 10, 10}}, {"OK", {0, 20, 10, 10}}});
    form->setDefaultButton("OK");
    static_cast<Probe&>(child("OK")).handles = true;
    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    EXPECT_EQ(focused(), "OK");
    EXPECT_EQ(log, (CallLog{"OK:key2d"}));
}

// Hidden and disabled each suffice to pass the button over. The key then goes to the focused A,
// and OK does not even see it.
TEST_F(NavigationTest, StartKeySkipsAHiddenOrDisabledDefaultButton) {
    for (int flag : {kWidgetHidden, kWidgetDisabled}) {
        build({{"A", {0, 0, 10, 10}}, {"OK", {0, 20, 10, 10}}});
        form->setDefaultButton("OK");
        child("OK").setFlags(flag, true);
        static_cast<Probe&>(child("A")).handles = true;
        // build() replaces the form but not the log, so the entry from the first round has to be
        // removed.
        log.clear();
        EXPECT_TRUE(form->onKey(kKeyEnter, true));
        EXPECT_EQ(focused(), "A");
        EXPECT_EQ(log, (CallLog{"A:key2d"})) << flag;
    }
}

// B is asked first and not a second time, then A; hidden C is left out. The result is false
// because no probe handles the key, and a release starts no navigation.
TEST_F(NavigationTest, KeysGoToTheFocusedChildThenToTheOthersFrontToBack) {
    build({{"A", {0, 0, 10, 10}}, {"B", {0, 20, 10, 10}}, {"C", {0, 40, 10, 10}}});
    child("C").show(false);
    focus("B");
    EXPECT_FALSE(form->onKey(kKeyEnter, false));
    EXPECT_EQ(log, (CallLog{"B:key2u", "A:key2u"}));
}

} // namespace
