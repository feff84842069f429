// Screens: activation, forwarding to the root form, and the drag-and-drop recogniser.
#include "engine/gui/Screen.h"

#include "tests/gui/GuiAppSupport.h"

namespace {

// The fixture activates a screen whose form holds one draggable probe in its top left 50 x 50
// pixels. A second screen with a full-size probe stands ready for the tests that switch in the
// middle of an event.
class ScreenTest : public GuiAppTest {
protected:
    void SetUp() override {
        GuiAppTest::SetUp();
        switchScreen(&screen);
        log.clear();
    }

    // Runs at each activation of the screen, so "target" is replaced by the probe of the newest
    // form. Hooks and flags set on an earlier probe are not carried over.
    CountedRef<Widget> buildForm() {
        CountedRef<Container> form(new Container);
        form->setName("Form");
        CountedRef<Probe> p = makeProbe(log, "Drag", {0, 0, 50, 50});
        p->draggable = true;
        form->addChildAtBottom(p);
        target = p;
        return form;
    }

    // Calls the screen directly. Tests that switch screens go through the sink instead, so that
    // later events reach whichever screen is active by then.
    bool stylus(int type, int x, int y) { return screen.onStylus({type, x, y, 0, kButtonLeft}); }

    FunctionScreen screen{[this] { return buildForm(); }};
    CountedRef<Probe> target;
    // A second screen whose form reports what reaches it.
    CountedRef<Probe> other = makeProbe(log, "Other", {0, 0, 320, 240});
    // Unlike the first screen, this one returns the same probe each time it is activated.
    FunctionScreen next{[this] { return CountedRef<Widget>(other); }};
};

TEST_F(ScreenTest, PressAndReleaseWithoutMovementNeverAsksToDrag) {
    stylus(kStylusDown, 10, 10);
    EXPECT_EQ(dragRecord().state, kDragPressed);
    EXPECT_EQ(dragRecord().widget.get(), target.get());
    stylus(kStylusUp, 10, 10);
    EXPECT_EQ(dragRecord().state, kDragIdle);
    EXPECT_FALSE(dragRecord().widget);
    EXPECT_EQ(log, (CallLog{"Drag:stylus2", "Drag:stylus1"}));
}

// The limit itself does not start a drag: (8, 0) gives 64 and stays a press, (8, 1) gives 65 and
// starts, and (4, 4) gives only 32.
TEST_F(ScreenTest, DragStartsBeyondASquaredDistanceOf64) {
    struct Case {
        int dx;
        int dy;
        bool starts;
    } cases[] = {{8, 0, false}, {0, -8, false}, {8, 1, true}, {-1, 8, true}, {9, 0, true}, {4, 4, false}};
    for (const Case& c : cases) {
        // A case that started a drag leaves the record in that state, and a new down would not
        // reset it, so the record is cleared by hand.
        dragRecord().clear();
        log.clear();
        stylus(kStylusDown, 20, 20);
        bool swallowed = stylus(kStylusMove, 20 + c.dx, 20 + c.dy);
        EXPECT_EQ(dragRecord().state, c.starts ? kDragging : kDragPressed) << c.dx << "," << c.dy;
        EXPECT_EQ(swallowed, c.starts) << c.dx << "," << c.dy;
        // The move that starts a drag is swallowed: the widget gets startDrag in its place, not in
        // addition.
        CallLog expected =
            c.starts ? CallLog{"Drag:stylus2", "Drag:startDrag"} : CallLog{"Drag:stylus2", "Drag:stylus0"};
        EXPECT_EQ(log, expected) << c.dx << "," << c.dy;
        EXPECT_EQ(dragRecord().press, (Point{20, 20}));
        EXPECT_EQ(dragRecord().current, (Point{20 + c.dx, 20 + c.dy}));
    }
}

TEST_F(ScreenTest, WhileDraggingNoMoveOrUpReachesTheForm) {
    stylus(kStylusDown, 20, 20);
    stylus(kStylusMove, 40, 20);
    log.clear();
    EXPECT_TRUE(stylus(kStylusMove, 45, 25));
    stylus(kStylusDown, 45, 25);
    EXPECT_EQ(dragRecord().state, kDragging) << "a second down is passed on and changes nothing";
    // The pen going up becomes a drop, so no "Drag:stylus1" is logged.
    EXPECT_TRUE(stylus(kStylusUp, 48, 25));
    EXPECT_EQ(log, (CallLog{"Drag:onDrag", "Drag:stylus2", "Drag:drop"}));
    EXPECT_EQ(dragRecord().state, kDragIdle);
    EXPECT_FALSE(dragRecord().widget);
}

// The first move is 20 pixels long, 400 squared, and asks once. After the refusal that move and
// the later ones arrive as plain stylus events, though they are still beyond the limit.
TEST_F(ScreenTest, RefusedDragDeliversTheMoveAndDoesNotAskAgainUntilTheNextPress) {
    target->draggable = false;
    stylus(kStylusDown, 20, 20);
    EXPECT_FALSE(stylus(kStylusMove, 40, 20));
    stylus(kStylusMove, 45, 20);
    stylus(kStylusUp, 45, 20);
    EXPECT_EQ(log,
              (CallLog{"Drag:stylus2", "Drag:startDrag", "Drag:stylus0", "Drag:stylus0", "Drag:stylus1"}));
}

TEST_F(ScreenTest, DragEndsWhenTheWidgetStopsIt) {
    stylus(kStylusDown, 20, 20);
    stylus(kStylusMove, 40, 20);
    target->keepDragging = false;
    EXPECT_TRUE(stylus(kStylusMove, 41, 20));
    EXPECT_EQ(dragRecord().state, kDragIdle);
    log.clear();
    // The pen is now 22 pixels from the press, yet there is no new startDrag: a stopped drag needs
    // another press before it can begin again.
    stylus(kStylusMove, 42, 20);
    EXPECT_EQ(log, (CallLog{"Drag:stylus0"}));
}

// The point lies outside the probe, so no widget is recorded and even a move of 100 pixels cannot
// start a drag. The log shows that the form still passes the events on to its child.
TEST_F(ScreenTest, PressOutsideEveryWidgetStartsNothing) {
    stylus(kStylusDown, 100, 100);
    EXPECT_EQ(dragRecord().state, kDragIdle);
    stylus(kStylusMove, 200, 100);
    EXPECT_EQ(log, (CallLog{"Drag:stylus2", "Drag:stylus0"}));
}

// Leaving the form and resetting "target" give up two references, so the drag record is the one
// that keeps the widget alive until the drop.
TEST_F(ScreenTest, DraggedWidgetRemovedFromItsFormIsStillSafeToCall) {
    stylus(kStylusDown, 20, 20);
    stylus(kStylusMove, 40, 20);
    target->removeFromParent();
    Probe* gone = target.get();
    target.reset();
    EXPECT_EQ(dragRecord().widget.get(), gone) << "the record holds it";
    EXPECT_TRUE(stylus(kStylusUp, 40, 20));
    EXPECT_EQ(log, (CallLog{"Drag:stylus2", "Drag:startDrag", "Drag:drop"}));
}

// The switch happens inside the handler of the down event. If the press were recorded after that,
// the 40 pixel move would try to drag a widget of the old form; instead the new screen gets plain
// events.
TEST_F(ScreenTest, ScreenSwitchInTheMiddleOfAPressClearsTheRecord) {
    target->onStylusHook = [&](const StylusEvent&) {
        switchScreen(&next);
        return true;
    };
    target.reset(); // the old form holds the only reference now
    EXPECT_TRUE(sink.onStylus({kStylusDown, 20, 20, 0, kButtonLeft}));
    EXPECT_TRUE(isActiveScreen(&next));
    EXPECT_EQ(dragRecord().state, kDragIdle);
    EXPECT_FALSE(dragRecord().widget);
    sink.onStylus({kStylusMove, 60, 20, 0, kButtonLeft});
    sink.onStylus({kStylusUp, 60, 20, 0, kButtonLeft});
    EXPECT_EQ(log, (CallLog{"Drag:stylus2", "Other:stylus0", "Other:stylus1"}));
}

TEST_F(ScreenTest, DropHandlerMaySwitchScreens) {
    target->onDropHook = [&] { switchScreen(&next); };
    target.reset();
    sink.onStylus({kStylusDown, 20, 20, 0, kButtonLeft});
    sink.onStylus({kStylusMove, 40, 20, 0, kButtonLeft});
    EXPECT_TRUE(sink.onStylus({kStylusUp, 40, 20, 0, kButtonLeft}));
    EXPECT_TRUE(isActiveScreen(&next));
    EXPECT_EQ(dragRecord().state, kDragIdle);
}

// Both hooks are set in each case, but only the one matching the sent event fires. Activating the
// screen at the top of the loop builds a new form and with it a new "target".
TEST_F(ScreenTest, ForwardingHoldsTheFormWhileAHandlerSwitchesScreens) {
    struct Case {
        const char* what;
        std::function<void()> send;
    } cases[] = {
        {"key", [&] { app.onKey(kKeyEnter, true); }},
        {"tick", [&] { app.handleMessage(window, WM_TIMER, 1, 0); }},
    };
    for (const Case& c : cases) {
        switchScreen(&screen);
        CountedRef<Probe> probe = target;
        probe->onKeyHook = [&](KeyCode, bool) {
            switchScreen(&next);
            return true;
        };
        probe->onTickHook = [&] { switchScreen(&next); };
        target.reset();
        probe.reset(); // the form holds the only reference: switching frees it after the call
        c.send();
        EXPECT_TRUE(isActiveScreen(&next)) << c.what;
    }
}

// The idle screen is not activated and has no root form, so its tick reports false.
TEST_F(ScreenTest, TickWithoutAFormIsNotHandled) {
    FunctionScreen idle([] { return CountedRef<Widget>(); });
    EXPECT_FALSE(idle.tick());
    EXPECT_TRUE(screen.tick());
    EXPECT_EQ(log, (CallLog{"Drag:tick"}));
}

TEST_F(ScreenTest, DeactivationDropsTheFormAndActivationBuildsAFreshOne) {
    EXPECT_TRUE(screen.rootForm());
    // Holding the old form keeps its memory in use. Otherwise the new form might be given the same
    // address, and comparing the pointers would prove nothing.
    CountedRef<Widget> form = screen.rootForm();
    switchScreen(nullptr);
    EXPECT_FALSE(screen.rootForm());
    switchScreen(&screen);
    EXPECT_NE(screen.rootForm().get(), form.get()) << "a second activation builds a fresh form";
    EXPECT_EQ(screen.builds, 2);
}

} // namespace
