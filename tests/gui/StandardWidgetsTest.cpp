// Standard widgets: button input and clicks, the text view's wrap, edits, labels, images, radio
// buttons and the numeric field.
#include <limits>

#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Animation.h"
#include "engine/gui/ButtonText.h"
#include "engine/gui/DragRecord.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/Image.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/support/FatalCatcher.h"

namespace {

// Widgets under test are children of a listener that logs the messages it gets as name, sender and
// number, as in "Button from B 0". The fixture starts in stylus mode; a test that needs keyboard
// mode resets "pointer".
class StandardWidgetsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        usePointer();
        parent = CountedRef<Listener>(new Listener(log));
    }
    template <typename T> CountedRef<T> add(const char* name, Rect bounds) {
        return addWidget<T>(*parent, name, bounds);
    }
    // Calls the widget directly, with no hit test by a parent, so points outside its bounds reach
    // it as well and the widget itself has to judge them.
    void tap(Widget& w, int type, int x, int y) { w.onStylus(stylus(type, x, y)); }

    CountedRef<Listener> parent;
};

// One pen sequence for a fresh button: the events are sent in order, then the final state and the
// whole message log are compared.
struct PenCase {
    const char* what;
    bool enabled;
    std::vector<std::pair<int, Point>> events;
    int finalState;
    CallLog messages;
};

// The button is 20 x 10, so (5, 5) is inside and x 50 is outside. Only the pen going up inside
// counts as a click, wherever it went down. Leaving while pressed does not release the state,
// whereas leaving a mere hover goes back to Norm.
TEST_F(StandardWidgetsTest, ButtonsFollowThePen) {
    const PenCase cases[] = {
        {"down and up inside",
         true,
         {{kStylusDown, {5, 5}}, {kStylusUp, {5, 5}}},
         kStateSelect,
         {"Button from B 0"}},
        {"down outside, up inside",
         true,
         {{kStylusDown, {50, 50}}, {kStylusUp, {5, 5}}},
         kStateSelect,
         {"Button from B 0"}},
        {"down inside, up outside", true, {{kStylusDown, {5, 5}}, {kStylusUp, {50, 5}}}, kStatePressed, {}},
        {"hover then leave", true, {{kStylusMove, {5, 5}}, {kStylusMove, {50, 5}}}, kStateNorm, {}},
        {"hover", true, {{kStylusMove, {5, 5}}}, kStateSelect, {}},
        {"disabled tap", false, {{kStylusDown, {5, 5}}, {kStylusUp, {5, 5}}}, kStateGray, {}},
    };
    for (const PenCase& c : cases) {
        log.clear();
        CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 20, 10});
        b->enable(c.enabled);
        for (const auto& [type, at] : c.events)
            tap(*b, type, at.x, at.y);
        EXPECT_EQ(b->state(), c.finalState) << c.what;
        EXPECT_EQ(log, c.messages) << c.what;
        // Removing the button lets the next case start with a new one as the listener's only
        // child.
        parent->removeChild(b.get());
    }
}

// Without the flag a click ends in Select, because the pen still hovers over the button. With it
// the same click ends in Norm, and the message is sent all the same.
TEST_F(StandardWidgetsTest, NoHoverFlagKeepsButtonsInNorm) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 20, 10});
    setGuiFlags(kGuiFlagNoHover, true);
    tap(*b, kStylusMove, 5, 5);
    EXPECT_EQ(b->state(), kStateNorm);
    tap(*b, kStylusDown, 5, 5);
    tap(*b, kStylusUp, 5, 5);
    EXPECT_EQ(b->state(), kStateNorm);
    EXPECT_EQ(log, CallLog{"Button from B 0"});
}

// The same focused button refuses the key while a pointer is present and takes it once the pointer
// is gone. Key up is refused in keyboard mode too, so only the press counts.
TEST_F(StandardWidgetsTest, FocusedButtonIsPressedBySelectOnlyInKeyboardMode) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 20, 10});
    b->makeFocusable();
    parent->moveFocus(b.get());
    EXPECT_FALSE(b->onKey(guiKeyCode(GuiKey::Select), true)) << "the stylus device shows no focus";
    pointer.reset();
    EXPECT_FALSE(b->onKey(guiKeyCode(GuiKey::Select), false)) << "key up";
    EXPECT_TRUE(b->onKey(guiKeyCode(GuiKey::Start), true));
    EXPECT_EQ(b->state(), kStatePressed);
    EXPECT_TRUE(log.empty()) << "the click waits one tick";
    // The tick releases the button and sends the click. The second tick sends nothing, so one key
    // press gives exactly one message.
    b->tick();
    EXPECT_EQ(b->state(), kStateNorm);
    EXPECT_EQ(log, CallLog{"Button from B 0"});
    b->tick();
    EXPECT_EQ(log.size(), 1u);
}

// Disabling the button clears the waiting click, not merely its effect: pendingClick() is 0 after
// the tick, and enabling the button again brings no late message.
TEST_F(StandardWidgetsTest, ButtonDisabledWhileItsClickIsPendingStaysGrayAndDoesNotClick) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 20, 10});
    b->makeFocusable();
    parent->moveFocus(b.get());
    pointer.reset();
    ASSERT_TRUE(b->onKey(guiKeyCode(GuiKey::Start), true));
    b->enable(false);
    b->tick();
    EXPECT_EQ(b->state(), kStateGray);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b->pendingClick(), 0);
    b->enable(true);
    b->tick();
    EXPECT_TRUE(log.empty()) << "the dropped click does not come back";
}

// A form that closes the clicked button in its handler, as message boxes close themselves.
class Closer : public Container {
public:
    // Runs while the sender is still inside its own click handler, so the removal takes the button
    // out of the list in the middle of its call.
    bool handleMessage(GuiMessage& m) override {
        m.sender->removeFromParent();
        return true;
    }
};

TEST_F(StandardWidgetsTest, ButtonRemovedByItsOwnClickStaysAliveForTheCall) {
    CountedRef<Closer> closer(new Closer);
    CountedRef<ButtonText> b(new ButtonText);
    b->setBounds({0, 0, 20, 10});
    closer->addChildAtBottom(b);
    Widget* raw = b.get();
    b.reset();
    // Only the form's list holds the button now; the click drops that reference (under ASan).
    raw->onStylus(stylus(kStylusUp, 5, 5));
    EXPECT_TRUE(closer->children().empty());
}

TEST_F(StandardWidgetsTest, ButtonTextDrawsInTheColourOfItsState) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 30, 10});
    b->setText(u"X");
    const std::pair<int, int> states[] = {{kStateNorm, kColorNorm},
                                          {kStateSelect, kColorSelect},
                                          {kStateGray, kColorGray},
                                          {kStatePressed, kColorPressed}};
    // Each colour is read at a pixel inside the letter, so the expected value is the text colour
    // and not the background.
    for (const auto& [state, colorIndex] : states) {
        b->setState(state);
        render(b);
        // "LC" in {0, 0, 30, 10}: the block starts at (0, 1).
        EXPECT_TRUE(pixelIs(2, 3, b->color(colorIndex))) << state;
    }
    // One character is 6 pixels wide, so x 20 lies well to the right of the text and shows the
    // background fill.
    b->setColor(kColorBackground, 0xFF0000FF);
    render(b);
    EXPECT_TRUE(pixelIs(20, 5, 0xFF0000FF));
}

TEST_F(StandardWidgetsTest, SetJustifyTakesTwoCharactersAndPadsShortCodes) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 30, 10});
    b->setJustify("RBx");
    EXPECT_EQ(b->justify(), "RB");
    b->setJustify("C");
    // The length is given because a string built from the literal alone would end at the zero and
    // be one character long, while the padded code has two.
    EXPECT_EQ(b->justify(), NarrowString("C\0", 2));
    CountedRef<Label> l = add<Label>("L", {0, 0, 30, 10});
    EXPECT_EQ(l->justify(), "LC");
    l->setJustify("CB");
    EXPECT_EQ(l->justify(), "CB");
}

// With no text not even the red background is filled in: the pixel stays 0. Once there is text, a
// disabled label draws it in the Gray colour.
TEST_F(StandardWidgetsTest, LabelDrawsNothingForAnEmptyTextAndGrayWhenDisabled) {
    CountedRef<Label> l = add<Label>("L", {0, 0, 30, 10});
    l->setColor(kColorBackground, 0xFFFF0000);
    render(l);
    EXPECT_TRUE(pixelIs(2, 3, 0));
    l->setText(u"A");
    l->enable(false);
    render(l);
    EXPECT_TRUE(pixelIs(2, 3, l->color(kColorGray)));
}

TEST_F(StandardWidgetsTest, EditTypesOnlyWhileFocused) {
    CountedRef<Edit> e = add<Edit>("E", {0, 0, 60, 12});
    EXPECT_TRUE(e->isFocused()) << "edits are focusable and take the focus when added";
    parent->moveFocus(nullptr);
    EXPECT_FALSE(e->onChar(u'a'));
    // The pen going up inside is enough to bring the focus back, and from then on characters are
    // accepted.
    e->onStylus(stylus(kStylusUp, 5, 5));
    EXPECT_TRUE(e->isFocused());
    EXPECT_TRUE(e->onChar(u'a'));
    EXPECT_TRUE(e->onChar(u'b'));
    // Tab and the zero character are refused and leave the text alone. The character 8 is
    // backspace: "ab" becomes "a", then empty.
    EXPECT_FALSE(e->onChar(u'\t'));
    EXPECT_FALSE(e->onChar(0));
    EXPECT_TRUE(e->onChar(8));
    EXPECT_EQ(e->text(), u"a");
    EXPECT_TRUE(e->onChar(8));
    // Cleared here so that the log covers only the third backspace, the one that finds nothing to
    // delete.
    log.clear();
    EXPECT_TRUE(e->onChar(8)) << "backspace in an empty edit is taken";
    EXPECT_TRUE(log.empty()) << "and sends nothing";
    // Enter is not consumed, so whoever passed the key on can still act on it.
    EXPECT_FALSE(e->onKey(kKeyEnter, true));
}

// Two characters of 6 pixels end at x 10 + 12 = 22, and the caret stands one pixel further, at 23.
// The outline runs from (9, 9) to (70, 22), which is 10 + 60 and 10 + 12.
TEST_F(StandardWidgetsTest, FocusedEditDrawsCaretAndOutline) {
    CountedRef<Edit> e = add<Edit>("E", {10, 10, 60, 12});
    e->setText(u"ab");
    render(parent);
    DWORD norm = e->color(kColorNorm);
    EXPECT_TRUE(pixelIs(10 + 12 + 1, 12, norm)) << "caret after the text";
    EXPECT_TRUE(pixelIs(9, 9, norm)) << "outline one pixel outside";
    EXPECT_TRUE(pixelIs(70, 22, norm));
}

// The picture is drawn at its own size from the corner (30, 30): pixel (48, 48) shows it although
// the bounds end at 35. A message without a name removes the picture, while a name that cannot be
// found is a fatal error.
TEST_F(StandardWidgetsTest, ImageShowsTheNamedPictureAndClears) {
    CountedRef<Image> i = add<Image>("I", {30, 30, 5, 5});
    GuiMessage set("SetImage");
    set.textArg = "Forms\\Sample\\picture";
    EXPECT_TRUE(sendGuiMessage(parent.get(), i.get(), set));
    render(i);
    EXPECT_TRUE(pixelIs(48, 48, 0xFFFF8000)) << "not clipped to the bounds";
    GuiMessage clear("SetImage");
    sendGuiMessage(parent.get(), i.get(), clear);
    EXPECT_FALSE(i->image());
    GuiMessage missing("SetImage");
    missing.textArg = "Img\\none";
    EXPECT_FATAL(sendGuiMessage(parent.get(), i.get(), missing), "Resource not found: Img\\none.s16");
}

// A click only sends "RadioCheck"; the button does not check itself. The mark changes when
// "SetCheck" comes back, so a form that ignores the report leaves the button as it was.
TEST_F(StandardWidgetsTest, RadioButtonsReportAndTheFormDecides) {
    CountedRef<RadioButton> r = add<RadioButton>("R", {0, 0, 60, 12});
    CountedRef<CheckBox> c = add<CheckBox>("C", {0, 20, 60, 12});
    tap(*r, kStylusUp, 5, 5);
    EXPECT_FALSE(r->isChecked());
    EXPECT_EQ(log, CallLog{"RadioCheck from R 0"});
    GuiMessage check("SetCheck");
    check.intArg = 1;
    sendGuiMessage(parent.get(), r.get(), check);
    sendGuiMessage(parent.get(), c.get(), check);
    EXPECT_EQ(r->stateImageName(), "Img\\STDGUI\\radio_on");
    EXPECT_EQ(c->stateImageName(), "Img\\STDGUI\\check_on");
    // Disabling changes the picture to the off one although the button was checked just before,
    // and the click is still reported.
    r->enable(false);
    log.clear();
    tap(*r, kStylusUp, 5, 5);
    EXPECT_EQ(log, CallLog{"RadioCheck from R 0"}) << "a disabled radio button still reports";
    EXPECT_EQ(r->stateImageName(), "Img\\STDGUI\\radio_off") << "and shows its off picture";
    render(parent);
    EXPECT_TRUE(pixelIs(1, 6, 0xFF008000));
    EXPECT_TRUE(pixelIs(1, 26, 0xFFFFFF00));
}

// Unchecked text uses Norm and checked text uses Select, but Gray and Pressed win over the check.
// Four different colours are set so that each case can match only one of them.
TEST_F(StandardWidgetsTest, RadioButtonTextTakesTheColourOfItsCheckAndState) {
    CountedRef<RadioButton> r = add<RadioButton>("R", {10, 10, 60, 12});
    r->setText(u"A");
    r->setColor(kColorNorm, 0xFF0000FF);
    r->setColor(kColorSelect, 0xFF00FF00);
    r->setColor(kColorGray, 0xFF808080);
    r->setColor(kColorPressed, 0xFFFF0000);
    struct Case {
        const char* what;
        bool checked;
        bool enabled;
        bool pressed;
        DWORD text;
    };
    const Case cases[] = {
        {"unchecked", false, true, false, 0xFF0000FF},
        {"checked", true, true, false, 0xFF00FF00},
        {"checked but Gray", true, false, false, 0xFF808080},
        {"checked and Pressed", true, true, true, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        r->enable(c.enabled);
        r->setChecked(c.checked);
        // The state is reached through a real pen-down at (15, 15), inside the button's bounds,
        // rather than set directly.
        if (c.pressed)
            tap(*r, kStylusDown, 15, 15);
        render(r);
        // The 10 x 10 picture, then the text at x + 10 + 5, centred down: the block at (25, 12).
        EXPECT_TRUE(pixelIs(26, 14, c.text)) << c.what;
        EXPECT_FALSE(pixelIs(24, 14, c.text)) << c.what;
        EXPECT_FALSE(pixelIs(9, 9, c.text)) << c.what << ": no outline with the stylus";
    }
    // The last case left the button pressed, which is why the outline is expected in the Pressed
    // colour. Its corners are one pixel outside the bounds: (9, 9), and (70, 22) from 10 + 60 and
    // 10 + 12.
    pointer.reset();
    r->makeFocusable();
    parent->moveFocus(r.get());
    render(r);
    EXPECT_TRUE(pixelIs(9, 9, 0xFFFF0000)) << "focused in keyboard mode: outlined in the text colour";
    EXPECT_TRUE(pixelIs(70, 22, 0xFFFF0000));
}

// The field has the focus in both drawings; only the missing pointer brings out the outline. Its
// corners are (19, 19) and (120, 36), from 20 + 100 and 20 + 16.
TEST_F(StandardWidgetsTest, FocusedNumFieldIsOutlinedOnlyInKeyboardMode) {
    CountedRef<NumField> n = add<NumField>("N", {20, 20, 100, 16});
    n->setColor(kColorSelect, 0xFF00FFFF);
    ASSERT_TRUE(n->isFocused());
    render(n);
    EXPECT_FALSE(pixelIs(19, 19, 0xFF00FFFF));
    pointer.reset();
    render(n);
    EXPECT_TRUE(pixelIs(19, 19, 0xFF00FFFF));
    EXPECT_TRUE(pixelIs(120, 36, 0xFF00FFFF));
}

TEST_F(StandardWidgetsTest, AnimationPlaysItsClipAtItsCornerOneFramePerTick) {
    CountedRef<Animation> a = add<Animation>("A", {40, 40, 16, 16});
    GuiMessage set("SetAnimation");
    set.textArg = "Anim\\spin1";
    // For this message the number is the count of frames, as frameCount() confirms below.
    set.intArg = 3;
    EXPECT_TRUE(sendGuiMessage(parent.get(), a.get(), set));
    ASSERT_TRUE(a->clip());
    EXPECT_EQ(a->clip()->frameCount(), 3);
    // Three frames and four drawings: the last entry repeats the first, so the clip starts over
    // after its third frame.
    const DWORD frames[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000};
    for (DWORD expected : frames) {
        render(a);
        EXPECT_TRUE(pixelIs(41, 41, expected)) << std::hex << expected;
        a->tick();
    }
    a->setBounds({100, 10, 16, 16});
    // The clip's position is checked only after a drawing, which follows the widget to its new
    // corner.
    render(a);
    EXPECT_EQ(a->clip()->position(), (Point{100, 10}));

    GuiMessage unknown("SetAnimationID");
    unknown.textArg = "Nothing";
    // An unknown name is still a handled message; it takes away the old clip and leaves the widget
    // empty.
    EXPECT_TRUE(sendGuiMessage(parent.get(), a.get(), unknown));
    EXPECT_FALSE(a->clip());
    defineAnimation("Spin", {"Anim\\spin1", 3, 2});
    GuiMessage byName("SetAnimationID");
    byName.textArg = "Spin";
    sendGuiMessage(parent.get(), a.get(), byName);
    ASSERT_TRUE(a->clip());
    // Three frames with a duration of 2 each make 6. The new clip is at the widget's corner at
    // once, without a drawing in between.
    EXPECT_EQ(a->clip()->totalDuration(), 6);
    EXPECT_EQ(a->clip()->position(), (Point{100, 10}));
    // Removes the "Spin" entry again, because the table is shared beyond this test.
    resetAnimations();
}

// Only Norm and Select have pictures at the start. Gray then borrows Norm and Pressed borrows
// Select, until Pressed gets a picture of its own. In keyboard mode the focus makes a button in
// Norm look selected.
TEST_F(StandardWidgetsTest, ImageButtonPicksThePictureOfItsStateWithFallbacks) {
    CountedRef<ImageButton> b = add<ImageButton>("P", {10, 10, 32, 16});
    const DWORD norm = 0xFF0000FF, select = 0xFF00FFFF, pressed = 0xFFFF00FF;
    b->setPicture(kStateNorm, getImage("Forms\\Sample\\pic_norm"));
    b->setPicture(kStateSelect, getImage("Forms\\Sample\\pic_select"));
    struct Case {
        const char* what;
        int state;
        bool withPressedPicture;
        bool keyboardFocus;
        DWORD shown;
    };
    const Case cases[] = {
        {"Norm", kStateNorm, false, false, norm},
        {"Select", kStateSelect, false, false, select},
        {"Gray falls back to Norm", kStateGray, false, false, norm},
        {"Pressed falls back to Select", kStatePressed, false, false, select},
        {"Pressed has its own", kStatePressed, true, false, pressed},
        {"focused in keyboard mode shows Select", kStateNorm, false, true, select},
    };
    for (const Case& c : cases) {
        // Set anew in each case: the null picture takes away the one from an earlier case, so the
        // fallback is tested again.
        b->setPicture(kStatePressed, c.withPressedPicture ? getImage("Forms\\Sample\\pic_pressed") : nullptr);
        // The loop does not bring the pointer back, so the keyboard case has to stay last in the
        // table.
        if (c.keyboardFocus) {
            pointer.reset();
            b->makeFocusable();
            parent->moveFocus(b.get());
        }
        b->setState(c.state);
        render(b);
        EXPECT_TRUE(pixelIs(11, 11, c.shown)) << c.what;
    }
}

// Focus and state are the same in both drawings. Only losing the pointer turns the text from the
// Norm colour to the Select colour.
TEST_F(StandardWidgetsTest, FocusedButtonTextUsesSelectOnlyInKeyboardMode) {
    CountedRef<ButtonText> b = add<ButtonText>("B", {0, 0, 30, 10});
    b->setText(u"X");
    b->makeFocusable();
    parent->moveFocus(b.get());
    render(b);
    EXPECT_TRUE(pixelIs(2, 3, b->color(kColorNorm)));
    pointer.reset();
    render(b);
    EXPECT_TRUE(pixelIs(2, 3, b->color(kColorSelect)));
}

// The width is in pixels, and "lines" holds the expected text of each line after wrapping.
struct WrapCase {
    const char* what;
    const char16_t* text;
    int width;
    std::vector<WideString> lines;
};

// A width of 30 holds five characters, and an exact fit counts as fitting: "abcdefghij" gives two
// lines of five. In "abc def" the break falls on the blank, which belongs to neither line. A
// full-width stop also allows a break but stays on its line: at 24 "c" would still fit after the
// comma, yet it moves down with "def". A line takes at least one character, so a width of 4 still
// gets through the text.
TEST_F(StandardWidgetsTest, TextViewWrapsAtBlanksFullWidthStopsAndInsideLongWords) {
    // Every character is 6 pixels wide.
    const WrapCase cases[] = {
        {"fits", u"abc def", 100, {u"abc def"}},
        {"blank dropped at the break", u"abc def", 30, {u"abc", u"def"}},
        {"word, blank and one letter do not fit", u"abcd ef", 30, {u"abcd", u"ef"}},
        {"long word cut before the first letter that does not fit", u"abcdefghij", 30, {u"abcde", u"fghij"}},
        {"full-width comma kept at the end", u"ab\uFF0Ccdef", 24, {u"ab\uFF0C", u"cdef"}},
        {"ideographic full stop kept", u"ab\u3002cdef", 24, {u"ab\u3002", u"cdef"}},
        {"line feeds, an empty line between two", u"ab\n\ncd", 100, {u"ab", u"", u"cd"}},
        {"no empty last line after a final line feed", u"ab\n", 100, {u"ab"}},
        {"blanks at the start of a continuation stay", u"ab  cd", 18, {u"ab ", u"cd"}},
        {"narrower than a character: one per line", u"abc", 4, {u"a", u"b", u"c"}},
        {"tab breaks like a blank", u"abc\tdef", 30, {u"abc", u"def"}},
    };
    for (const WrapCase& c : cases) {
        CountedRef<TextView> t(new TextView);
        t->setText(c.text);
        // The returned height depends on the line count alone, so the empty line in the middle of
        // a text counts as a full line of font height.
        Size size = t->wrapText(c.width);
        std::vector<WideString> lines;
        for (int i = 0; i < t->lineCount(); ++i)
            lines.push_back(t->line(i));
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(size.h, BlockFont::kHeight * static_cast<int>(c.lines.size())) << c.what;
    }
}

// The text breaks into "abc", 18 wide, and "defgh", 30 wide; the size is the widest line by two
// lines of 8, so 30 x 16. A view without bounds has no width to wrap to and keeps zero lines until
// "AutoFormat" arrives after the bounds are set.
TEST_F(StandardWidgetsTest, TextViewWrapsOnSetTextOnlyWithBoundsAndReportsItsSize) {
    CountedRef<TextView> t = add<TextView>("T", {0, 0, 30, 40});
    t->setText(u"abc defgh");
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_EQ(t->textSize(), (Size{30, 16}));
    CountedRef<TextView> unplaced(new TextView);
    unplaced->setText(u"abc defgh");
    EXPECT_EQ(unplaced->lineCount(), 0);
    unplaced->setBounds({0, 0, 30, 40});
    GuiMessage format("AutoFormat");
    EXPECT_TRUE(sendGuiMessage(parent.get(), unplaced.get(), format));
    EXPECT_EQ(unplaced->lineCount(), 2);
}

// Centring gives (60 - 12) / 2 = 24 and (40 - 8) / 2 = 16. Right and bottom leave one pixel free:
// 60 - 12 - 1 = 47 and 40 - 8 - 1 = 31. The pixel to the left of the block is checked as well, so
// text drawn too far left would be noticed.
TEST_F(StandardWidgetsTest, TextViewPlacesTheBlockByItsJustifyCode) {
    CountedRef<TextView> t = add<TextView>("T", {0, 0, 60, 40});
    t->setText(u"ab");
    struct Place {
        const char* code;
        Point block;
    };
    // The text is 12 x 8 in {0, 0, 60, 40}.
    const Place places[] = {{"LT", {0, 0}}, {"CC", {24, 16}}, {"RB", {47, 31}}};
    for (const Place& p : places) {
        t->setJustify(p.code);
        render(t);
        EXPECT_TRUE(pixelIs(p.block.x, p.block.y, t->color(kColorNorm))) << p.code;
        EXPECT_FALSE(pixelIs(p.block.x - 1, p.block.y, t->color(kColorNorm))) << p.code;
    }
}

TEST_F(StandardWidgetsTest, TextViewPlacesEachLineAcrossAndStacksThemDown) {
    CountedRef<TextView> t = add<TextView>("T", {0, 0, 60, 40});
    // The line feed makes two lines of different widths, 18 and 6, so aligning the block as a
    // whole would put the second line in the wrong place.
    t->setText(u"abc\na");
    t->setJustify("RB");
    render(t);
    DWORD norm = t->color(kColorNorm);
    // Two lines, 16 high in all, from y 40 - 16 - 1; each line starts at x 59 - its width on its own.
    EXPECT_TRUE(pixelIs(59 - 18, 23, norm)) << "first line";
    EXPECT_FALSE(pixelIs(59 - 18 - 1, 23, norm));
    EXPECT_TRUE(pixelIs(59 - 6, 31, norm)) << "second line, one line lower";
    EXPECT_FALSE(pixelIs(59 - 6 - 1, 31, norm));
    EXPECT_FALSE(pixelIs(59 - 6, 22, norm)) << "the block starts at y 23";
}

// The field starts focused at the top of the range 1 to 10, with an empty log, so one step up is
// impossible and one step down gives 9.
class NumFieldTest : public StandardWidgetsTest {
protected:
    void SetUp() override {
        StandardWidgetsTest::SetUp();
        field = add<NumField>("N", {0, 0, 100, 16});
        // The range comes before the value, because the field clamps a value to the limits it has
        // at that moment.
        setRange(1, 10);
        field->setValue(10);
        field->requestFocus();
        log.clear();
    }
    // The limits are sent as two separate messages, as a form would send them, so the field reacts
    // to each one in turn.
    void setRange(int minimum, int maximum) {
        GuiMessage min("SetMinValue");
        min.intArg = minimum;
        sendGuiMessage(parent.get(), field.get(), min);
        GuiMessage max("SetMaxValue");
        max.intArg = maximum;
        sendGuiMessage(parent.get(), field.get(), max);
    }
    // The name must be that of an existing child, since the result is used without a check.
    bool enabled(const char* button) { return field->findChild(button)->isEnabled(); }

    CountedRef<NumField> field;
};

// At 10 there is nothing above, so Right and End are disabled. A typed digit is appended: 10 and
// "5" would make 105 and is refused, while 1 and "0" make 10 and is accepted. The log holds only
// the typed change, so clamping through setValue() sends nothing.
TEST_F(NumFieldTest, ButtonsFollowTheRangeAndTypedDigitsMustFit) {
    EXPECT_FALSE(enabled("Right"));
    EXPECT_FALSE(enabled("End"));
    EXPECT_TRUE(enabled("Left"));
    EXPECT_FALSE(field->onChar(u'5')) << "105 is outside";
    EXPECT_EQ(field->value(), 10);
    field->setValue(0);
    EXPECT_EQ(field->value(), 1) << "clamped to the minimum";
    EXPECT_TRUE(field->onChar(u'0'));
    EXPECT_EQ(field->value(), 10);
    EXPECT_EQ(log, CallLog{"NumChanged from N 10"});
}

// The layout works inwards from both edges. Pictures 14 high in a field of 16 start at y 1. End is
// at 100 - 12 - 1 = 87, Right one pixel before it at 87 - 10 - 1 = 76, and the label fills the 66
// pixels from 10 to 76. The label is the last child.
TEST_F(NumFieldTest, LayoutPutsButtonsAtTheirPictureSizes) {
    EXPECT_EQ(field->findChild("Left")->bounds(), (Rect{0, 1, 10, 14}));
    EXPECT_EQ(field->findChild("End")->bounds(), (Rect{100 - 12 - 1, 1, 12, 14}));
    EXPECT_EQ(field->findChild("Right")->bounds(), (Rect{100 - 12 - 10 - 2, 1, 10, 14}));
    Widget* label = field->children().back().get();
    EXPECT_EQ(label->bounds(), (Rect{10, 0, 100 - 10 - 12 - 10 - 2, 16}));
    EXPECT_EQ(label->text(), u"10");
}

// Left steps down to 9, Select jumps to the minimum and Start to the maximum. Only Start reports
// the key as handled. Right at the maximum changes nothing and sends nothing, so four keys leave
// three messages.
TEST_F(NumFieldTest, KeysActAndLeftRightSelectStillGoOn) {
    EXPECT_FALSE(field->onKey(guiKeyCode(GuiKey::Left), true));
    EXPECT_EQ(field->value(), 9);
    EXPECT_FALSE(field->onKey(guiKeyCode(GuiKey::Select), true));
    EXPECT_EQ(field->value(), 1);
    EXPECT_TRUE(field->onKey(guiKeyCode(GuiKey::Start), true));
    EXPECT_EQ(field->value(), 10);
    EXPECT_FALSE(field->onKey(guiKeyCode(GuiKey::Right), true));
    EXPECT_EQ(field->value(), 10);
    EXPECT_EQ(log, (CallLog{"NumChanged from N 9", "NumChanged from N 1", "NumChanged from N 10"}));
}

// The buttons report to the field, which uses up their "Button" messages: the listener above sees
// only "NumChanged". The taps are placed one pixel inside each button's corner.
TEST_F(NumFieldTest, ItsOwnButtonsStepTheValue) {
    Widget* left = field->findChild("Left").get();
    left->onStylus(stylus(kStylusUp, left->bounds().x + 1, left->bounds().y + 1));
    EXPECT_EQ(field->value(), 9);
    Widget* end = field->findChild("End").get();
    end->onStylus(stylus(kStylusUp, end->bounds().x + 1, end->bounds().y + 1));
    EXPECT_EQ(field->value(), 10);
    EXPECT_EQ(log, (CallLog{"NumChanged from N 9", "NumChanged from N 10"}));
}

// The value 10 no longer fits and drops to 5 and the label follows, but a change caused by the
// range is not announced.
TEST_F(NumFieldTest, LoweringTheMaximumClampsWithoutNumChanged) {
    setRange(1, 5);
    EXPECT_EQ(field->value(), 5);
    EXPECT_EQ(field->children().back()->text(), u"5");
    EXPECT_TRUE(log.empty());
}

// The neighbour ends at x -10, to the left of the field. The key goes in through the parent: the
// field takes one off its value and answers false, so the parent goes on and moves the focus.
TEST_F(NumFieldTest, LeftDecrementsAndStillMovesTheFocusToTheLeftNeighbour) {
    CountedRef<ButtonText> neighbour = add<ButtonText>("West", {-40, 0, 30, 16});
    neighbour->makeFocusable();
    field->setBounds({0, 0, 100, 16});
    EXPECT_TRUE(parent->onKey(guiKeyCode(GuiKey::Left), true));
    EXPECT_EQ(field->value(), 9);
    EXPECT_TRUE(neighbour->isFocused());
}

TEST_F(NumFieldTest, DraggedLabelIsHighlightedInTheFieldsSelectColour) {
    auto* label = dynamic_cast<NumFieldLabel*>(field->children().back().get());
    ASSERT_NE(label, nullptr);
    field->setColor(kColorSelect, 0xFF123456);
    DragRecord drag;
    drag.press = {50, 5};
    EXPECT_TRUE(label->startDrag(drag));
    EXPECT_TRUE(label->isHighlighted());
    EXPECT_EQ(label->color(kColorNorm), 0xFF123456u);
    // The pen is 100 pixels to the right of the press, but the value is already at the maximum and
    // stays 10.
    drag.current = {150, 5};
    EXPECT_TRUE(label->onDrag(drag));
    EXPECT_EQ(field->value(), 10);
    label->drop(drag);
    EXPECT_FALSE(label->isHighlighted());
    // After the drop the label is back to the field's Norm colour, so the highlight lasts only as
    // long as the drag.
    EXPECT_EQ(label->color(kColorNorm), field->color(kColorNorm));
}

// With the value at the minimum, the pen's start at 50 is the zero point. At 100 it has moved 50
// pixels: 9 x 50 / 100 is 4 in whole numbers, and 1 + 4 = 5. At 500 the result is clamped to 10. A
// range of a single value refuses the drag.
TEST_F(NumFieldTest, DraggingTheValueSpansTheRangeIn100Pixels) {
    field->setValue(1);
    GuiMessage start("StartDrag");
    start.intArg = 50;
    EXPECT_TRUE(sendGuiMessage(field->children().back().get(), field.get(), start));
    GuiMessage drag("OnDrag");
    drag.intArg = 100;
    sendGuiMessage(field->children().back().get(), field.get(), drag);
    EXPECT_EQ(field->value(), 5) << "1 + 9 x 50 / 100";
    drag.intArg = 500;
    sendGuiMessage(field->children().back().get(), field.get(), drag);
    EXPECT_EQ(field->value(), 10);
    sendGuiMessage(field->children().back().get(), field.get(), drag);
    EXPECT_EQ(log.size(), 3u) << "sent on every move, also without a change";
    setRange(3, 3);
    EXPECT_FALSE(sendGuiMessage(field->children().back().get(), field.get(), start)) << "nothing to drag";
}

// The span from minimum to maximum is 2^32 - 1, too large for an int, and it is also multiplied by
// the pen's distance. The value 0 lies 2^31 above the minimum, which is 50 of the 100 pixels when
// rounded down, so the zero point is 50 - 50 = 0.
TEST_F(NumFieldTest, DraggingOverTheWholeIntRangeIsExact) {
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    field->setValue(0);
    Widget* label = field->children().back().get();
    GuiMessage start("StartDrag");
    start.intArg = 50;
    ASSERT_TRUE(sendGuiMessage(label, field.get(), start));
    GuiMessage drag("OnDrag");
    drag.intArg = 50;
    sendGuiMessage(label, field.get(), drag);
    // Origin 50 - 50; min + (2^32 - 1) x 50 / 100 = -1: a pen that has not moved keeps the value.
    EXPECT_EQ(field->value(), -1);
}

} // namespace
