// Widget base: redraw rules, focus flags, colours, messages and the focus request up the parents.
#include "engine/gui/Widget.h"

#include "engine/gui/Container.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

using WidgetTest = GuiTest;

TEST_F(WidgetTest, NewWidgetStartsEmptyWithTheDefaultColours) {
    CountedRef<Widget> w(new Widget);
    EXPECT_EQ(w->bounds(), Rect{});
    EXPECT_TRUE(w->name().empty());
    EXPECT_TRUE(w->text().empty());
    EXPECT_EQ(w->parent(), nullptr);
    EXPECT_EQ(w->flags(), 0);
    // The values are listed by colour index. The last one has an alpha of zero.
    const DWORD expected[kColorCount] = {0xFFC0C0C0, 0xFFFFFFFF, 0xFF808080, 0xFFFFFF00, 0x00000000};
    for (int i = 0; i < kColorCount; ++i)
        EXPECT_EQ(w->color(i), expected[i]) << i;
}

// A widget takes its own copy of the default colours when it is built, so a later change of the
// defaults does not reach it.
TEST_F(WidgetTest, DefaultColourChangesAffectOnlyWidgetsBuiltAfterwards) {
    CountedRef<Widget> before(new Widget);
    setDefaultColor(kColorNorm, 0xFF123456);
    CountedRef<Widget> after(new Widget);
    EXPECT_EQ(before->color(kColorNorm), 0xFFC0C0C0u);
    EXPECT_EQ(after->color(kColorNorm), 0xFF123456u);
}

// Only act is watched for a redraw request; prepare brings the widget into its starting state
// beforehand, and what it requests does not count.
struct RedrawCase {
    const char* what;
    std::function<void(Widget&)> prepare;
    std::function<void(Widget&)> act;
    bool redraws;
};

TEST_F(WidgetTest, RedrawIsRequestedOnlyForVisibleChanges) {
    // A setter asks for a redraw only if the state really changes, so repeating a text or a flag
    // is silent. A change of name, bounds or colour is silent too, and a caller that wants it
    // shown at once has to ask for the redraw itself.
    const RedrawCase cases[] = {
        {"same text", [](Widget& w) { w.setText(u"A"); }, [](Widget& w) { w.setText(u"A"); }, false},
        {"other text", [](Widget& w) { w.setText(u"A"); }, [](Widget& w) { w.setText(u"B"); }, true},
        {"disable", [](Widget&) {}, [](Widget& w) { w.enable(false); }, true},
        {"disable twice", [](Widget& w) { w.enable(false); }, [](Widget& w) { w.enable(false); }, false},
        {"enable enabled", [](Widget&) {}, [](Widget& w) { w.enable(true); }, false},
        {"show visible", [](Widget&) {}, [](Widget& w) { w.show(true); }, false},
        {"hide", [](Widget&) {}, [](Widget& w) { w.show(false); }, true},
        {"focus focusable", [](Widget& w) { w.makeFocusable(); }, [](Widget& w) { w.setFocus(true); }, true},
        {"unfocus unfocused", [](Widget&) {}, [](Widget& w) { w.setFocus(false); }, false},
        {"unfocus focused",
         [](Widget& w) {
             // Without this flag setFocus would do nothing and the case would have no focus to
             // take away.
             w.makeFocusable();
             w.setFocus(true);
         },
         [](Widget& w) { w.setFocus(false); }, true},
        {"name", [](Widget&) {}, [](Widget& w) { w.setName("N"); }, false},
        {"bounds", [](Widget&) {},
         [](Widget& w) {
             w.setBounds({1, 2, 3, 4});
         },
         false},
        {"colour", [](Widget&) {}, [](Widget& w) { w.setColor(kColorNorm, 1); }, false},
    };
    for (const RedrawCase& c : cases) {
        // A new widget for each case keeps the flags and text of one case out of the next.
        CountedRef<Widget> w(new Widget);
        c.prepare(*w);
        EXPECT_EQ(redraws([&] { c.act(*w); }), c.redraws) << c.what;
    }
}

TEST_F(WidgetTest, FocusTakesOnlyOnFocusableVisibleEnabledWidgets) {
    struct Case {
        const char* what;
        int flags;
        bool focused;
    } cases[] = {
        {"not focusable", 0, false},
        {"focusable", kWidgetFocusable, true},
        {"hidden", kWidgetFocusable | kWidgetHidden, false},
        {"disabled", kWidgetFocusable | kWidgetDisabled, false},
    };
    for (const Case& c : cases) {
        CountedRef<Widget> w(new Widget);
        // The flags are set directly, so each row tests exactly the combination it names.
        w->setFlags(c.flags, true);
        // The same expected value serves twice: a refused focus must neither set the flag nor ask
        // for a redraw.
        EXPECT_EQ(redraws([&] { w->setFocus(true); }), c.focused) << c.what;
        EXPECT_EQ(w->isFocused(), c.focused) << c.what;
    }
}

TEST_F(WidgetTest, HitTestCoversTheBoundsWithoutTheRightAndBottomEdges) {
    CountedRef<Widget> w(new Widget);
    w->setBounds({10, 20, 5, 4});
    EXPECT_TRUE(w->hitTest({10, 20}));
    // With x 10 and width 5 the columns are 10 to 14, and with y 20 and height 4 the rows are 20
    // to 23. Two widgets side by side therefore never both claim a pixel.
    EXPECT_TRUE(w->hitTest({14, 23}));
    EXPECT_FALSE(w->hitTest({15, 23}));
    EXPECT_FALSE(w->hitTest({14, 24}));
    EXPECT_FALSE(w->hitTest({9, 20}));
    // A plain widget has no children to search, so it answers with itself when hit and with null
    // otherwise.
    EXPECT_EQ(w->childAt({12, 21}).get(), w.get());
    EXPECT_EQ(w->childAt({0, 0}).get(), nullptr);
}

TEST_F(WidgetTest, DragDefaultsRefuseToStartButKeepGoing) {
    CountedRef<Widget> w(new Widget);
    DragRecord drag;
    // A class that wants to be dragged has to override startDrag, whereas the default onDrag
    // already agrees to go on.
    EXPECT_FALSE(w->startDrag(drag));
    EXPECT_TRUE(w->onDrag(drag));
}

TEST_F(WidgetTest, MessageKeepsTheSenderItWasBuiltWith) {
    CountedRef<Probe> first = makeProbe(log, "First");
    CountedRef<Probe> second = makeProbe(log, "Second");
    CountedRef<Probe> target = makeProbe(log, "Target");
    GuiMessage message("Button");
    // A message has no sender until it is first sent.
    EXPECT_EQ(message.senderName(), "");
    sendGuiMessage(first.get(), target.get(), message);
    // The first send has filled in the sender and a later one does not replace it, so the target
    // sees First again. Code that sends for another widget needs a new message.
    sendGuiMessage(second.get(), target.get(), message);
    EXPECT_EQ(log, (CallLog{"Target:msg Button from First", "Target:msg Button from First"}));
}

TEST_F(WidgetTest, MessageToNoTargetIsNotHandledAndTakesNoSender) {
    CountedRef<Probe> sender = makeProbe(log, "S");
    GuiMessage message("Button");
    EXPECT_FALSE(sendGuiMessage(sender.get(), nullptr, message));
    // With no target the call returns before it stores the sender, so the message is still free to
    // take one later.
    EXPECT_FALSE(message.sender);
}

TEST_F(WidgetTest, MessageHoldsItsSenderUntilItIsDestroyed) {
    CountedRef<Probe> sender = makeProbe(log, "S");
    CountedRef<Probe> target = makeProbe(log, "T");
    {
        GuiMessage message("Button");
        sendGuiMessage(sender.get(), target.get(), message);
        // One reference is the test's and the other the message's. The inner block ends the
        // message's life, which brings the count back to one.
        EXPECT_EQ(sender->refCount(), 2);
    }
    EXPECT_EQ(sender->refCount(), 1);
}

TEST_F(WidgetTest, SetJustifySendsTheCodeToTheWidgetItself) {
    CountedRef<Probe> w = makeProbe(log, "Title");
    std::string code;
    // The hook stands in for the widget's own handling and copies the code out of the message's
    // text argument.
    w->onMessageHook = [&](GuiMessage& m) {
        code = m.textArg;
        return true;
    };
    w->setJustify("CC");
    // The widget is both sender and target, so a derived class can handle justification in its
    // message handler.
    EXPECT_EQ(log, (CallLog{"Title:msg SetJustify from Title"}));
    EXPECT_EQ(code, "CC");
}

TEST_F(WidgetTest, SetTextKeyShowsTheKeyWhenItHasNoTranslation) {
    CountedRef<Widget> w(new Widget);
    w->setTextKey("Untranslated Key");
    EXPECT_EQ(w->text(), u"Untranslated Key");
}

TEST_F(WidgetTest, RequestFocusFocusesEveryAncestorUpToAFocusedOne) {
    CountedRef<Container> root(new Container);
    CountedRef<Container> outer(new Container);
    CountedRef<Container> inner(new Container);
    CountedRef<Widget> leaf(new Widget);
    CountedRef<Widget> other(new Widget);
    // These three are focusable before they join a parent, because a container gives the focus to
    // a focusable child as it is added if none has it yet. So outer and other get it, and inner,
    // added after other, does not.
    for (Widget* w : std::initializer_list<Widget*>{outer.get(), inner.get(), other.get()})
        w->makeFocusable();
    root->addChildAtBottom(outer);
    outer->addChildAtBottom(other);
    outer->addChildAtBottom(inner);
    inner->addChildAtBottom(leaf);
    // The leaf becomes focusable only after it has joined inner, so adding it could not have given
    // it the focus.
    leaf->makeFocusable();
    ASSERT_TRUE(outer->isFocused());
    ASSERT_TRUE(other->isFocused());
    ASSERT_FALSE(inner->isFocused());
    // Inner is not focused inside outer yet: the walk moves the focus there, then stops at outer.
    EXPECT_TRUE(leaf->requestFocus());
    EXPECT_TRUE(leaf->isFocused());
    EXPECT_TRUE(inner->isFocused());
    // A container has one focused child at a time, so inner gaining the focus takes it from its
    // sibling.
    EXPECT_FALSE(other->isFocused());
    // The root carries no focus flag: the walk ends there with false.
    CountedRef<Widget> orphan(new Widget);
    // This widget is not focusable and has no parent, so there is nowhere for the request to go.
    EXPECT_FALSE(orphan->requestFocus());
    EXPECT_FALSE(root->requestFocus());
}

} // namespace
