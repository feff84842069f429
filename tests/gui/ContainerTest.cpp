// Containers: stacking, drawing and input order, hit search, adding and removing children.
#include "engine/gui/Container.h"

#include "tests/gui/GuiTestSupport.h"

namespace {

// Gives each test a container with three probes that write their calls to the shared log. The
// log's order is therefore the order in which the container reached its children.
class ContainerTest : public GuiTest {
protected:
    // Children A, B, C added at the bottom in this order: A is the front child.
    void SetUp() override {
        GuiTest::SetUp();
        form = new Container;
        for (const char* name : {"A", "B", "C"}) {
            // The probes have equal bounds, so wherever they are hit only the stacking decides.
            // Each is referenced by both probes and the form; a test that wants the form to hold
            // the last reference must reset its entry in probes.
            probes.push_back(makeProbe(log, name, {0, 0, 10, 10}));
            form->addChildAtBottom(probes.back());
        }
    }

    // Valid only while entry i is set. Tests that reset an entry fetch the raw pointer first.
    Probe& probe(int i) { return *probes[i]; }

    CountedRef<Container> form;
    std::vector<CountedRef<Probe>> probes;
};

// The list runs from front to back. Drawing walks it backwards so that the front child is painted
// over the others, and input walks it forwards. No probe handles the stylus here, so the event
// passes through all three.
TEST_F(ContainerTest, FirstAddedAtBottomIsDrawnLastAndOfferedInputFirst) {
    form->draw();
    EXPECT_EQ(log, (CallLog{"C:draw", "B:draw", "A:draw"}));
    log.clear();
    form->onStylus({kStylusDown, 1, 1, 0, kButtonLeft});
    EXPECT_EQ(log, (CallLog{"A:stylus2", "B:stylus2", "C:stylus2"}));
}

TEST_F(ContainerTest, ChildAddedOnTopBecomesTheFrontChild) {
    CountedRef<Probe> top = makeProbe(log, "Top", {0, 0, 10, 10});
    form->addChildOnTop(top);
    EXPECT_EQ(form->children().front().get(), top.get());
    EXPECT_EQ(form->childAt({5, 5}).get(), top.get());
}

// Both kinds of input go through the same check, with the sending wrapped in a function. B handles
// the event: A is asked first and declines, B accepts, and C is not asked at all. The code of x is
// 120, hence char120.
TEST_F(ContainerTest, InputStopsAtTheFirstChildThatHandlesIt) {
    struct Case {
        const char* what;
        std::function<bool(Container&)> send;
        const char* call;
    } cases[] = {
        {"stylus",
         [](Container& c) {
             return c.onStylus({kStylusUp, 1, 1, 0, kButtonLeft});
         },
         "stylus1"},
        {"char", [](Container& c) { return c.onChar(u'x'); }, "char120"},
    };
    for (const Case& c : cases) {
        log.clear();
        probe(1).handles = true;
        EXPECT_TRUE(c.send(*form)) << c.what;
        EXPECT_EQ(log, (CallLog{std::string("A:") + c.call, std::string("B:") + c.call})) << c.what;
        // With B declining again the walk must reach all three and report false.
        probe(1).handles = false;
        log.clear();
        EXPECT_FALSE(c.send(*form)) << c.what;
        EXPECT_EQ(log.size(), 3u) << c.what;
    }
}

// A is hidden and drops out of every walk. B is only disabled and is still drawn, ticked and
// offered input; declining it is left to the widget itself. Ticks go from front to back like
// input, and the code of a is 97.
TEST_F(ContainerTest, HiddenChildrenAreNeitherDrawnNorOfferedInputButDisabledOnesAre) {
    probe(0).show(false);
    probe(1).enable(false);
    form->draw();
    form->onStylus({kStylusDown, 1, 1, 0, kButtonLeft});
    form->onChar(u'a');
    form->tick();
    EXPECT_EQ(log, (CallLog{"C:draw", "B:draw", "B:stylus2", "C:stylus2", "B:char97", "C:char97", "B:tick",
                            "C:tick"}));
}

// (6, 6) lies in both A and B, so the front one wins until it is hidden. (30, 30) hits no child,
// and the answer is null rather than the form.
TEST_F(ContainerTest, ChildAtSkipsHiddenResultsAndNeverReturnsTheContainer) {
    probe(0).setBounds({0, 0, 10, 10});
    probe(1).setBounds({5, 5, 10, 10});
    probe(2).setBounds({50, 50, 10, 10});
    EXPECT_EQ(form->childAt({6, 6}).get(), &probe(0));
    probe(0).show(false);
    EXPECT_EQ(form->childAt({6, 6}).get(), &probe(1));
    EXPECT_EQ(form->childAt({30, 30}).get(), nullptr);
}

// Bounds are in one common coordinate system and not relative to the parent: the leaf at (100,
// 100) is found at (101, 101) although its container starts at (90, 90).
TEST_F(ContainerTest, ChildAtFindsTheDeepestWidget) {
    CountedRef<Container> inner(new Container);
    CountedRef<Probe> leaf = makeProbe(log, "Leaf", {100, 100, 5, 5});
    inner->setBounds({90, 90, 40, 40});
    inner->addChildAtBottom(leaf);
    form->addChildOnTop(inner);
    EXPECT_EQ(form->childAt({101, 101}).get(), leaf.get());
    // Over the inner container but none of its children.
    EXPECT_EQ(form->childAt({120, 120}).get(), nullptr);
}

// Colours are copied once, when the child is added.
TEST_F(ContainerTest, AdoptedChildTakesTheParentAndItsColours) {
    CountedRef<Container> box(new Container);
    box->setColor(kColorNorm, 0xFF010203);
    CountedRef<Widget> child(new Widget);
    box->addChildAtBottom(child);
    EXPECT_EQ(child->parent(), box.get());
    EXPECT_EQ(child->color(kColorNorm), 0xFF010203u);
    // A colour set later does not reach the child.
    box->setColor(kColorNorm, 0xFF999999);
    EXPECT_EQ(child->color(kColorNorm), 0xFF010203u);
}

TEST_F(ContainerTest, FirstFocusableChildAddedTakesTheFocus) {
    CountedRef<Container> box(new Container);
    CountedRef<Widget> plain(new Widget);
    CountedRef<Widget> first(new Widget);
    CountedRef<Widget> second(new Widget);
    first->makeFocusable();
    second->makeFocusable();
    // A child that cannot take the focus is added without asking for a redraw.
    EXPECT_FALSE(redraws([&] { box->addChildAtBottom(plain); }));
    box->addChildAtBottom(first);
    // Being put in front does not move the focus, which stays with the child that got it first.
    box->addChildOnTop(second);
    EXPECT_TRUE(first->isFocused());
    EXPECT_FALSE(second->isFocused());
    EXPECT_EQ(box->focusedChild().get(), first.get());
}

TEST_F(ContainerTest, AddingNullOrTheSameChildTwiceChangesNothing) {
    form->addChildAtBottom(nullptr);
    form->addChildOnTop(nullptr);
    // C is already a child, so this neither adds a second entry nor lifts it to the front: it is
    // still last in the list.
    form->addChildOnTop(probes[2]);
    EXPECT_EQ(form->children().size(), 3u);
    EXPECT_EQ(form->children().back().get(), &probe(2));
}

// A redraw is asked for only when the list really changes: not for a widget that is no child, and
// not when clearing an empty container.
TEST_F(ContainerTest, RemovingAChildReleasesItAndRedraws) {
    // Taken before the entry is reset, while the form still keeps the probe alive. After
    // removeChild the pointer must not be used.
    Probe* b = &probe(1);
    probes[1].reset();
    EXPECT_TRUE(redraws([&] { form->removeChild(b); }));
    EXPECT_EQ(form->children().size(), 2u);
    CountedRef<Widget> stranger(new Widget);
    EXPECT_FALSE(redraws([&] { form->removeChild(stranger.get()); }));
    EXPECT_TRUE(redraws([&] { form->removeAllChildren(); }));
    EXPECT_TRUE(form->children().empty());
    EXPECT_FALSE(redraws([&] { form->removeAllChildren(); }));
}

// Names match with case, so b does not find B, and the search does not go down into Inner, where
// Deep lives.
TEST_F(ContainerTest, FindChildIsExactAndDirectOnly) {
    CountedRef<Container> inner(new Container);
    inner->setName("Inner");
    inner->addChildAtBottom(makeProbe(log, "Deep"));
    form->addChildAtBottom(inner);
    EXPECT_EQ(form->findChild("B").get(), &probe(1));
    EXPECT_EQ(form->findChild("b").get(), nullptr);
    EXPECT_EQ(form->findChild("Deep").get(), nullptr);
    EXPECT_EQ(form->findChild("Inner").get(), inner.get());
}

// The result is that of the child's handler, so C has to be told to handle the message. A name
// that is not found gives false and reaches no probe, which is why the log has a single entry.
TEST_F(ContainerTest, SendToChildUsesTheContainerAsSender) {
    form->setName("Form");
    probe(2).handles = true;
    GuiMessage message("SetCheck");
    EXPECT_TRUE(form->sendToChild("C", message));
    GuiMessage missing("SetCheck");
    EXPECT_FALSE(form->sendToChild("Missing", missing));
    EXPECT_EQ(log, (CallLog{"C:msg SetCheck from Form"}));
}

TEST_F(ContainerTest, TickReachesEveryVisibleChildAndAChildMayRemoveItselfMeanwhile) {
    Probe* a = &probe(0);
    // The hook captures a plain pointer. A CountedRef would make the probe keep itself alive and
    // hide what this test is about.
    a->onTickHook = [a] { a->removeFromParent(); };
    // From here only the container holds A, and A's own tick takes it out of the list. B and C
    // must still get their ticks, although the list shrinks during the walk.
    probes[0].reset();
    form->tick();
    EXPECT_EQ(log, (CallLog{"A:tick", "B:tick", "C:tick"}));
    EXPECT_EQ(form->children().size(), 2u);
}

// The entry in probes keeps B alive after the removal, so it is skipped because it is no longer a
// child and not because it is gone. C behind it is still reached.
TEST_F(ContainerTest, TickSkipsASiblingRemovedByAnEarlierChild) {
    probe(0).onTickHook = [&] { form->removeChild(&probe(1)); };
    form->tick();
    EXPECT_EQ(log, (CallLog{"A:tick", "C:tick"}));
}

TEST_F(ContainerTest, ChildRemovingItselfFromItsStylusHandlerStopsTheWalk) {
    Probe* a = &probe(0);
    // The handler goes on using the probe after the container has let go of it, so the walk has to
    // keep it alive until the handler returns. The true returned then ends the walk before B.
    a->onStylusHook = [a](const StylusEvent&) {
        a->removeFromParent();
        a->removeFromParent(); // a second call finds it gone and does nothing
        return true;
    };
    probes[0].reset(); // the container holds the only reference
    EXPECT_TRUE(form->onStylus({kStylusUp, 1, 1, 0, kButtonLeft}));
    EXPECT_EQ(log, (CallLog{"A:stylus1"}));
    EXPECT_EQ(form->children().size(), 2u);
}

TEST_F(ContainerTest, ChildrenOutlivingTheirContainerLoseTheParentLink) {
    // An extra reference to B lets it live on when the form and the other probes are gone.
    CountedRef<Widget> kept = probes[1];
    form.reset();
    probes.clear();
    EXPECT_EQ(kept->parent(), nullptr);
    // With the parent link cleared this does nothing. A link left in place would point to the
    // destroyed container.
    kept->removeFromParent();
}

} // namespace
