// Modal pop-up forms: they swallow every event, and the closable one leaves on "esc".
#include "engine/gui/PopupForm.h"
#include "tests/gui/FormsTestSupport.h"

namespace {

using PopupFormTest = FormsTest;

// The probe "inside" covers only 10 to 20 both ways, so the pen at (50, 50) misses it and hits
// "below". It is still the one logged, because the pop-up hands events to its children without a
// hit test, and each call answers true although the probe handled nothing.
TEST_F(PopupFormTest, PopupTakesEveryEventAndNothingBelowSeesIt) {
    CountedRef<Form> form(new Form);
    CountedRef<Probe> below = makeProbe(log, "below", {0, 0, 100, 100});
    form->addChildAtBottom(below);
    CountedRef<PopupForm> popup(new PopupForm);
    CountedRef<Probe> inside = makeProbe(log, "inside", {10, 10, 10, 10});
    popup->addChildAtBottom(inside);
    openPopup(popup, *form);

    EXPECT_TRUE(form->onStylus(stylus(kStylusDown, 50, 50)));
    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    EXPECT_TRUE(form->onChar(u'x'));
    EXPECT_EQ(log, (CallLog{"inside:stylus2", "inside:key2d", "inside:char120"}));
    EXPECT_TRUE(popup->isFocused());
}

TEST_F(PopupFormTest, ClosablePopupLeavesOnEscUnlessAChildTakesIt) {
    CountedRef<Form> form(new Form);
    CountedRef<ClosablePopupForm> popup(new ClosablePopupForm);
    CountedRef<Probe> child = makeProbe(log, "child");
    popup->addChildAtBottom(child);
    openPopup(popup, *form);

    child->handles = true;
    EXPECT_TRUE(form->onKey(kKeyEsc, true));
    EXPECT_EQ(form->children().size(), 1u) << "the child took esc";
    child->handles = false;
    EXPECT_TRUE(form->onKey(kKeyEsc, false));
    EXPECT_EQ(form->children().size(), 1u) << "key up closes nothing";
    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    EXPECT_EQ(form->children().size(), 1u);
    // The raw pointer allows one more call after the test gives up its own reference. It must not
    // be used once that call returns, since closing drops the form's reference too.
    Widget* raw = popup.get();
    popup.reset();
    // The form's list holds the last reference while the pop-up closes itself.
    EXPECT_TRUE(raw->onKey(kKeyEsc, true));
    EXPECT_TRUE(form->children().empty());
}

} // namespace
