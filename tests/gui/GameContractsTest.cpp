// Engine behaviours the game's screens lean on: an edit reports every change, a pen sliding off a
// button cancels its click, clips restart and stop as told, and pop-ups take keys first and forget
// the form they left.
#include "engine/graphics/AnimationTable.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/Edit.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/PopupForm.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/gui/GuiAppSupport.h"

namespace {

class GameContractsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        usePointer();
        form = CountedRef<Listener>(new Listener(log));
        form->setBounds({0, 0, 320, 240});
    }
    void TearDown() override {
        resetAnimations();
        FormsTest::TearDown();
    }
    template <typename T> CountedRef<T> add(const char* name, Rect bounds) {
        return addWidget<T>(*form, name, bounds);
    }

    // The screen's form, logging every message.
    CountedRef<Listener> form;
};

TEST_F(GameContractsTest, BackspaceInAnEditReportsTheChange) {
    // The new-game screen enables "Start Game" by these messages, also when a letter is taken back.
    CountedRef<Edit> name = add<Edit>("Name", {10, 10, 100, 14});
    name->setText(u"Al");
    EXPECT_TRUE(form->onChar(8));
    EXPECT_EQ(name->text(), u"A");
    EXPECT_EQ(log, CallLog{"ItemChanged from Name 0"});
}

TEST_F(GameContractsTest, APenSlidingOffAPressedButtonLeavesItNormalWithoutAClick) {
    // Through a screen, whose drag recogniser sees the slide first.
    GuiManager manager;
    FunctionScreen screen([&] { return CountedRef<Widget>(form); });
    manager.setActiveScreen(&screen);
    CountedRef<ButtonText> ok = add<ButtonText>("OK", {100, 100, 40, 16});
    Screen& s = *manager.activeScreen();
    s.onStylus(stylus(kStylusDown, 110, 105));
    EXPECT_EQ(ok->state(), kStatePressed);
    s.onStylus(stylus(kStylusMove, 130, 108));
    EXPECT_EQ(ok->state(), kStatePressed) << "still on the button";
    s.onStylus(stylus(kStylusMove, 200, 160));
    EXPECT_EQ(ok->state(), kStateNorm);
    s.onStylus(stylus(kStylusUp, 200, 160));
    EXPECT_EQ(ok->state(), kStateNorm);
    EXPECT_TRUE(log.empty()) << "no click";
    manager.setActiveScreen(nullptr);
}

TEST_F(GameContractsTest, AClipSetAnewStartsAtItsFirstFrameAndStopsWhenAnimationsAreOff) {
    defineAnimation("Spin", {"Anim\\spin1", 3, 1});
    CountedRef<Animation> spin = add<Animation>("Spin", {40, 40, 16, 16});
    CountedRef<AnimationClip> clip = createAnimation("Spin");
    spin->setClip(clip);
    spin->tick();
    spin->tick();
    ASSERT_EQ(clip->currentFrame(), 2);
    spin->setClip(clip);
    EXPECT_EQ(clip->currentFrame(), 0) << "the same clip again";
    render(spin);
    EXPECT_TRUE(pixelIs(41, 41, 0xFFFF0000)) << "the first frame is shown";

    spin->tick();
    ASSERT_EQ(clip->currentFrame(), 1);
    setAnimationsEnabled(false);
    setRedrawFlag(false);
    for (int i = 0; i < 4; ++i)
        spin->tick();
    EXPECT_EQ(clip->currentFrame(), 1) << "a running clip stops where it is";
    EXPECT_FALSE(redrawFlag());
    setAnimationsEnabled(true);
    spin->tick();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(GameContractsTest, AnOpenPopupTakesTheStartKeyBeforeTheDefaultButton) {
    pointer.reset(); // keyboard mode, where the start key presses the default button
    CountedRef<ButtonText> start = add<ButtonText>("Start", {10, 200, 60, 16});
    start->makeFocusable();
    form->setDefaultButton("Start");
    CountedRef<PopupForm> box(new PopupForm);
    CountedRef<Probe> inside = makeProbe(log, "Inside", {100, 100, 40, 16});
    box->addChildAtBottom(inside);
    openPopup(box, *form);

    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    form->tick();
    EXPECT_EQ(start->state(), kStateNorm) << "the screen's default button is not pressed";
    EXPECT_TRUE(box->isFocused()) << "nor does it take the focus from the box";
    EXPECT_EQ(log, (CallLog{"Inside:key2d", "Inside:tick"}));

    box->removeFromParent();
    log.clear();
    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    form->tick();
    EXPECT_EQ(log, CallLog{"Button from Start 0"}) << "with the box closed Enter presses it again";
}

TEST_F(GameContractsTest, AClosedPopupForgetsTheFormItLeft) {
    CountedRef<PopupForm> kept(new PopupForm);
    openPopup(kept, *form);
    kept->removeFromParent();
    EXPECT_EQ(kept->parent(), nullptr);
    form.reset();             // the screen switched: the form is freed
    kept->removeFromParent(); // closing again touches nothing (under ASan)
    EXPECT_EQ(kept->parent(), nullptr);

    CountedRef<Container> list(new Container);
    CountedRef<Widget> a(new Widget);
    list->addChildAtBottom(a);
    list->removeAllChildren();
    EXPECT_EQ(a->parent(), nullptr);
}

} // namespace
