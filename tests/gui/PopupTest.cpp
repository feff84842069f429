// Pop-ups over a form: focus on opening and closing, modal input, and closing from their own handlers.
#include "engine/gui/Container.h"

#include "tests/gui/GuiAppSupport.h"

namespace {

// A modal pop-up as the game builds them: its children see every event first, then it reports the
// event handled; a "Button" message from a child closes it.
class TestPopup : public Container {
public:
    // The children's answer is dropped on purpose. Returning true whatever they say stops the form
    // from offering the event to the widgets below, which is what makes the pop-up modal; onKey
    // and onChar do the same.
    bool onStylus(const StylusEvent& e) override {
        Container::onStylus(e);
        return true;
    }
    bool onKey(KeyCode key, bool down) override {
        Container::onKey(key, down);
        return true;
    }
    bool onChar(char16_t c) override {
        Container::onChar(c);
        return true;
    }
    bool handleMessage(GuiMessage& m) override {
        if (m.name != "Button")
            return false;
        // The name is copied before the pop-up leaves its parent, because that step may give up
        // the last list reference to it. No member is touched afterwards.
        closedBy = m.senderName();
        removeFromParent();
        return true;
    }
    std::string closedBy;
};

// Reports "Button" to its parent when the pen goes up inside it.
class TestButton : public Probe {
public:
    using Probe::Probe;
    // The probe's part runs first, so the event is logged and any hook has run before the button
    // decides whether to report. The hook's answer is ignored: a pen-up inside sends "Button" even
    // when the hook returned false.
    bool onStylus(const StylusEvent& e) override {
        Probe::onStylus(e);
        if (e.type != kStylusUp || !hitTest({e.x, e.y}))
            return false;
        GuiMessage m("Button");
        sendGuiMessage(this, parent(), m);
        return true;
    }
};

// Each test starts with a form holding one focusable probe, and a pop-up that is built but not yet
// opened. The fixture keeps its own references to the pop-up and its button, so a test about
// lifetimes has to reset them first.
class PopupTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        form = new Container;
        behind = makeProbe(log, "Behind", {0, 0, 320, 240});
        behind->makeFocusable();
        behind->handles = true;
        form->addChildAtBottom(behind);
        popup = new TestPopup;
        popup->setBounds({100, 100, 100, 50});
        // The button lies inside the pop-up's bounds: (115, 115) hits it, while (5, 5) misses the
        // pop-up altogether and lies over "Behind" alone.
        button = new TestButton(log, "OK", {110, 110, 30, 20});
        popup->addChildAtBottom(button);
    }

    CountedRef<Container> form;
    CountedRef<Probe> behind;
    CountedRef<TestPopup> popup;
    CountedRef<TestButton> button;
};

// An opened pop-up becomes the first child and takes the focus from "Behind". When it leaves, the
// focus is not handed back: the form ends up with no focused child.
TEST_F(PopupTest, OpeningMovesTheFocusAndClosingLeavesNoChildFocused) {
    ASSERT_TRUE(behind->isFocused());
    openPopup(popup, *form);
    EXPECT_FALSE(behind->isFocused());
    EXPECT_TRUE(popup->isFocused());
    EXPECT_EQ(form->children().front().get(), popup.get());
    popup->removeFromParent();
    EXPECT_EQ(form->focusedChild().get(), nullptr);
}

TEST_F(PopupTest, OpenPopupIsModal) {
    openPopup(popup, *form);
    struct Case {
        const char* what;
        std::function<bool()> send;
    } cases[] = {
        {"tap outside every child of the pop-up",
         [&] {
             return form->onStylus({kStylusDown, 5, 5, 0, 1});
         }},
        {"key", [&] { return form->onKey(kKeyEnter, true); }},
        {"character", [&] { return form->onChar(u'q'); }},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_TRUE(c.send()) << c.what;
        // With a start position of 0, rfind looks for "Behind:" only as a prefix, so npos means
        // that the entry came from another widget.
        for (const std::string& call : log)
            EXPECT_EQ(call.rfind("Behind:", 0), std::string::npos) << c.what << ": " << call;
    }
    log.clear();
    form->tick();
    EXPECT_EQ(log, (CallLog{"OK:tick", "Behind:tick"})) << "ticks still reach the form below";
}

// The lookup gives an empty result, not the form itself, when the point (50, 50) lies outside the
// only child, which ends at 10.
TEST_F(PopupTest, TapOutsideEveryChildWithoutAPopupReachesNoWidget) {
    CountedRef<Container> bare(new Container);
    bare->addChildAtBottom(makeProbe(log, "Small", {0, 0, 10, 10}));
    EXPECT_FALSE(bare->childAt({50, 50}));
}

TEST_F(PopupTest, PopupClosingFromItsOwnButtonHandlerIsSafe) {
    openPopup(popup, *form);
    popup.reset();  // the form holds the only reference to the pop-up
    button.reset(); // and the pop-up the only one to its button
    EXPECT_TRUE(form->onStylus({kStylusDown, 115, 115, 0, 1}));
    // Going down only logs; going up sends "Button", and the pop-up removes itself while its
    // button's handler and its own are still running. Both objects have to outlive those calls
    // although the form's list has let them go.
    EXPECT_TRUE(form->onStylus({kStylusUp, 115, 115, 0, 1}));
    EXPECT_EQ(form->children().size(), 1u);
    EXPECT_EQ(log, (CallLog{"OK:stylus2", "OK:stylus1"}));
    log.clear();
    form->onStylus({kStylusDown, 5, 5, 0, 1});
    EXPECT_EQ(log, (CallLog{"Behind:stylus2"})) << "input reaches the form again";
}

// "Inner" covers the whole form, and (115, 115) is also where the first pop-up's button lies. A
// single "Inner" entry therefore shows that the lower pop-up was not offered the event.
TEST_F(PopupTest, StackedPopupTakesTheInput) {
    openPopup(popup, *form);
    CountedRef<TestPopup> second(new TestPopup);
    CountedRef<Probe> inner = makeProbe(log, "Inner", {0, 0, 320, 240});
    second->addChildAtBottom(inner);
    openPopup(second, *form);
    EXPECT_TRUE(second->isFocused());
    EXPECT_FALSE(popup->isFocused());
    form->onStylus({kStylusDown, 115, 115, 0, 1});
    EXPECT_EQ(log, (CallLog{"Inner:stylus2"}));
}

TEST_F(PopupTest, ButtonSwitchingScreensFromAPopupRunsOnHeldObjects) {
    // The whole road of one tap: pointer sink, screen, form, pop-up, button, pop-up's handler.
    TestApp app;
    TestSink sink;
    CountedRef<Probe> nextForm = makeProbe(log, "Next", {0, 0, 320, 240});
    FunctionScreen next([&] { return CountedRef<Widget>(nextForm); });
    FunctionScreen first([&] {
        CountedRef<Container> f(new Container);
        CountedRef<TestPopup> p(new TestPopup);
        CountedRef<TestButton> b(new TestButton(log, "Go", {0, 0, 50, 50}));
        // The hook switches screens from within the button's own handler. The button then goes on
        // to report to its parent, so the pop-up closes itself on a form whose screen is no longer
        // active.
        b->onStylusHook = [&](const StylusEvent& e) {
            if (e.type == kStylusUp)
                switchScreen(&next);
            return false;
        };
        p->addChildAtBottom(b);
        openPopup(p, *f);
        return CountedRef<Widget>(f);
    });
    switchScreen(&first);
    sink.onStylus({kStylusDown, 10, 10, 0, 1});
    sink.onStylus({kStylusUp, 10, 10, 0, 1});
    EXPECT_TRUE(isActiveScreen(&next));
    EXPECT_EQ(log, (CallLog{"Go:stylus2", "Go:stylus1"}));
    // The screens are local objects, so none may stay active when they are destroyed at the end of
    // the test.
    switchScreen(nullptr);
}

} // namespace
