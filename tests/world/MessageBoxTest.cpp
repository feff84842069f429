// Message boxes on a 320 x 240 screen with the real default font: the layout's numbers, the cancel
// button and esc, answers that keep or close the box, stacked boxes, and the frame's colour.
#include "game/world/MessageBoxForm.h"

#include "engine/gui/GuiManager.h"
#include "tests/gui/GuiAppSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/MessageBoxTestSupport.h"

namespace {

const WideString kShort = u"The bridge is out.";
// Long enough to wrap at 210, short enough to fit the height there, so it does not trigger the
// second wrap at 280.
const WideString kMedium = u"The ferryman will take your army across the lake for a fair price, but he asks "
                           u"for the gold before the boats leave the shore.";

// Tall enough at three quarters of the width to need the whole width.
WideString longText() {
    WideString text;
    for (int i = 0; i < 7; ++i)
        text += u"Riders gather beyond the river and their banners fill the valley. ";
    return text;
}

// One box to lay out; what names the case in the failure messages.
struct LayoutCase {
    const char* what;
    WideString text;
    NarrowString picture;
    // The width the text must have been wrapped at.
    int wrapWidth;
};

// The expected rectangles are worked out from the font's own measurements, so the test holds the
// layout's rules and not the pixels of one font.
TEST_F(MessageBoxTest, LayoutFollowsTheTextThePictureAndTheButtons) {
    putPicture("Img\\Tall", 30, 40);
    const int F = font->height();
    // The height that is not text or picture: a margin of 10 at the top and at the bottom, one
    // line height between the content and the buttons, and one for the buttons.
    const int T = 2 * (F + 10);
    // Without a picture the first width is (320 - 40) * 3 / 4 = 210. With one 30 wide, 250 is left
    // and a quarter is taken off: 250 / 4 is 62 in whole numbers, which gives 188, where 250 * 3 /
    // 4 would give 187.
    const LayoutCase cases[] = {
        {"one line", kShort, "", 210},
        {"wrapped at three quarters of 320 - 40", kMedium, "", 210},
        {"too tall at 210, wrapped again at 280", longText(), "", 280},
        {"beside a picture 30 wide: (320 - 30 - 40) * 3 / 4", kMedium, "Img\\Tall", 250 - 62},
        {"a missing picture gives no picture", kMedium, "Img\\Nowhere", 210},
    };
    for (const LayoutCase& c : cases) {
        CountedRef<RecordingBox> box;
        EXPECT_NO_FATAL(box = openMessageBox<RecordingBox>(c.text, "Yes,No", c.picture, log, "Box"));
        ASSERT_TRUE(box) << c.what;
        auto& view = dynamic_cast<TextView&>(*box->findChild("StaticText"));
        Size text = view.textSize();
        // The text takes the width of its longest line and not the width it was wrapped at, so the
        // box shrinks around a short text.
        int widest = 0;
        for (int i = 0; i < view.lineCount(); ++i)
            widest = std::max(widest, font->measure(view.line(i)).w);
        EXPECT_LE(widest, c.wrapWidth) << c.what;
        // A single line may be much shorter than the limit. Wrapped lines must come within 60
        // pixels of it, which shows that the text was not wrapped at a narrower width.
        if (view.lineCount() > 1) {
            EXPECT_GT(widest, c.wrapWidth - 60) << c.what << ": the lines use the width";
        }
        EXPECT_EQ(text, (Size{widest, F * view.lineCount()})) << c.what;
        if (c.wrapWidth == 280) {
            // Wraps the same text at 210 in a view of its own to prove that the case is a real
            // one: the box would have been higher than 220, the screen less 20.
            TextView narrow;
            narrow.setText(c.text);
            EXPECT_GT(T + narrow.wrapText(210).h, 240 - 20) << c.what;
        }

        // A missing picture counts as size 0, and then the gap of 5 beside it goes too.
        Size picture = c.picture == "Img\\Tall" ? Size{30, 40} : Size{};
        int yes = font->measure(u"Yes").w;
        int no = font->measure(u"No").w;
        int row = yes + 20 + no;
        int content = picture.w ? text.w + picture.w + 5 : text.w;
        // A short text can be narrower than the row of buttons, so the wider of the two sets the
        // width; 20 is the margin of 10 on both sides.
        int w = std::max(content, row) + 20;
        int h = T + std::max(text.h, picture.h);
        Rect b{(320 - w) / 2, (240 - h) / 2, w, h};
        EXPECT_EQ(box->bounds(), b) << c.what;
        // Text lower than the picture is centred beside it: 16 beside 40 starts 12 further down.
        // Higher text starts at the top margin.
        int drop = text.h < picture.h ? (picture.h - text.h) / 2 : 0;
        EXPECT_EQ(boundsOf(*box, "StaticText"),
                  (Rect{b.x + 10 + (picture.w ? picture.w + 5 : 0), b.y + 10 + drop, text.w, text.h}))
            << c.what;
        int rowY = b.y + 10 + std::max(text.h, picture.h) + F;
        // The two halves are rounded separately. For w = 100 and row = 61 this gives 50 - 30 = 20,
        // while (w - row) / 2 would give 19.
        int rowX = b.x + w / 2 - row / 2;
        EXPECT_EQ(boundsOf(*box, "Yes"), (Rect{rowX, rowY, yes, F})) << c.what;
        EXPECT_EQ(boundsOf(*box, "No"), (Rect{rowX + yes + 20, rowY, no, F})) << c.what;
        EXPECT_EQ(box->children().size(), picture.w ? 4u : 3u) << c.what;
        if (picture.w) {
            EXPECT_EQ(box->children()[1]->bounds(), (Rect{b.x + 10, b.y + 10, 30, 40}))
                << c.what << ": the text lies in front of the picture";
        }
        // Closes the box before the next case, so that each one is laid out on an otherwise empty
        // form.
        box->removeFromParent();
    }
}

TEST_F(MessageBoxTest, APictureFortyHighBesideOneLineCentresTheLine) {
    putPicture("Img\\Tall", 48, 40);
    CountedRef<RecordingBox> box = openMessageBox<RecordingBox>(kShort, "Continue", "Img\\Tall", log, "Box");
    const int F = font->height();
    // The picture, at 40, is higher than the line and sets the height of the content.
    EXPECT_EQ(box->bounds().h, 2 * (F + 10) + 40);
    Rect text = boundsOf(*box, "StaticText");
    EXPECT_EQ(text.y, box->bounds().y + 10 + (40 - F) / 2);
    EXPECT_EQ(text.x, box->bounds().x + 10 + 48 + 5);
}

struct CancelCase {
    NarrowString buttons;
    NarrowString cancel;
};

// Cancel wins over No wherever it stands in the list, and No wins over the first button. Without
// either, esc gives the first answer, so the order of the buttons matters to the caller.
TEST_F(MessageBoxTest, EscAnswersCancelElseNoElseTheFirstButton) {
    const CancelCase cases[] = {
        {"Yes,No", "No"},
        {"OK,Cancel", "Cancel"},
        {"Cancel,OK", "Cancel"},
        {"No,Cancel,Yes", "Cancel"},
        {"Leadership,Gold", "Leadership"},
        {"", ""},
    };
    for (const CancelCase& c : cases) {
        log.clear();
        CountedRef<RecordingBox> box = openBox("Box", c.buttons);
        EXPECT_EQ(box->cancelButton(), c.cancel) << c.buttons;
        // Esc counts as handled even when the box has no button to answer with, so it does not go
        // on to anything else.
        EXPECT_TRUE(esc()) << c.buttons;
        if (c.cancel.empty()) {
            EXPECT_TRUE(log.empty()) << "a box without buttons only closes by its own code";
            EXPECT_TRUE(isOpen(*box));
            box->removeFromParent();
        } else {
            EXPECT_EQ(log, CallLog{"Box:" + c.cancel}) << c.buttons;
            EXPECT_FALSE(isOpen(*box)) << c.buttons;
        }
    }
}

// The probe fills the form and has the focus first, so the test sees the box take it away.
TEST_F(MessageBoxTest, ButtonsAreNamedByTheirKeysAndTheFirstHoldsTheFocus) {
    CountedRef<Probe> behind = makeProbe(log, "Behind", {0, 0, 320, 240});
    behind->makeFocusable();
    form->addChildAtBottom(behind);
    ASSERT_TRUE(behind->isFocused());
    // The empty key between the commas still makes a button, with an empty name: the text and
    // three buttons are four children.
    CountedRef<RecordingBox> box = openBox("Box", "Attack,,Cancel");
    EXPECT_FALSE(behind->isFocused());
    EXPECT_TRUE(box->isFocused());
    EXPECT_EQ(form->children().front().get(), box.get());
    ASSERT_EQ(box->children().size(), 4u);
    const char* names[] = {"StaticText", "Attack", "", "Cancel"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(box->children()[i]->name(), names[i]);
    EXPECT_TRUE(box->findChild("Attack")->isFocused());
    EXPECT_EQ(box->color(kColorBackground), 0xFF0000A8u);
    EXPECT_EQ(dynamic_cast<TextView&>(*box->findChild("StaticText")).justify(), "CC");
    box->setJustify("LT");
    EXPECT_EQ(dynamic_cast<TextView&>(*box->findChild("StaticText")).justify(), "LT");

    box->removeFromParent();
    // The focus does not go back to the probe by itself; code that needs it there has to set it
    // again.
    EXPECT_FALSE(form->focusedChild()) << "closing leaves no child of the form focused";
}

// Without a current form the caller gets an empty reference, which it has to check before using
// the box.
TEST_F(MessageBoxTest, NothingOpensWithoutACurrentGameForm) {
    GameForm::setCurrent(nullptr);
    EXPECT_FALSE(openBox("Box", "OK"));
    EXPECT_TRUE(form->children().empty());
}

TEST_F(MessageBoxTest, ATrueAnswerKeepsTheBoxAndAllInput) {
    CountedRef<Probe> behind = makeProbe(log, "Behind", {0, 0, 320, 240});
    // The probe would take whatever reaches it and log it, so an empty log proves that the box let
    // nothing through.
    behind->handles = true;
    form->addChildAtBottom(behind);
    // The last argument names the button whose answer returns true and so keeps the box open; No
    // still closes it.
    CountedRef<RecordingBox> box = openBox("Box", "Yes,No", u"Hire the guide?", "Yes");
    Point yes = boundsOf(*box, "Yes").center();
    form->onStylus(stylus(kStylusDown, yes.x, yes.y));
    form->onStylus(stylus(kStylusUp, yes.x, yes.y));
    EXPECT_EQ(log, CallLog{"Box:Yes"});
    EXPECT_TRUE(isOpen(*box));
    EXPECT_TRUE(box->isFocused());

    log.clear();
    // (2, 2) lies outside the box, over the probe. The press is reported as handled although
    // nothing reacts to it.
    EXPECT_TRUE(form->onStylus(stylus(kStylusDown, 2, 2)));
    EXPECT_TRUE(form->onKey(kKeyEnter, true));
    EXPECT_TRUE(form->onChar(u'a'));
    EXPECT_TRUE(log.empty()) << "nothing beneath the box gets input";

    Point no = boundsOf(*box, "No").center();
    form->onStylus(stylus(kStylusDown, no.x, no.y));
    form->onStylus(stylus(kStylusUp, no.x, no.y));
    EXPECT_EQ(log, CallLog{"Box:No"});
    EXPECT_FALSE(isOpen(*box));
}

TEST_F(MessageBoxTest, StackedBoxesAnswerNewestFirst) {
    CountedRef<RecordingBox> first = openBox("First", "Yes,No", kMedium);
    CountedRef<RecordingBox> second = openBox("Second", "OK,Cancel", u"Are you sure?");
    EXPECT_EQ(form->children().front().get(), second.get());

    // The first box's button, below the smaller second box, does not answer while the second is open.
    Point yes = boundsOf(*first, "Yes").center();
    // If the point lay inside the second box, that box would take the tap in any case and the test
    // would say nothing about the first.
    ASSERT_FALSE(second->bounds().contains(yes.x, yes.y));
    EXPECT_TRUE(form->onStylus(stylus(kStylusDown, yes.x, yes.y)));
    EXPECT_TRUE(form->onStylus(stylus(kStylusUp, yes.x, yes.y)));
    EXPECT_TRUE(log.empty());
    // Each esc goes to the box in front: it closes the second with Cancel, and the next one
    // reaches the first and gives No.
    esc();
    EXPECT_EQ(log, CallLog{"Second:Cancel"});
    EXPECT_TRUE(isOpen(*first));
    esc();
    EXPECT_EQ(log, (CallLog{"Second:Cancel", "First:No"}));
    EXPECT_TRUE(form->children().empty());
}

TEST_F(MessageBoxTest, AnAnswerMayOpenTheNextBox) {
    CountedRef<RecordingBox> next;
    CountedRef<RecordingBox> box = openBox("Ask", "Yes,No");
    // The new box is opened while the old one is still handling its answer. Closing the old one
    // afterwards must remove that box and not whichever is in front, and must leave the focus with
    // the new one.
    box->onAnswer = [&](const NarrowString&) { next = openBox("Then", "OK", u"Done."); };
    esc();
    EXPECT_FALSE(isOpen(*box));
    ASSERT_TRUE(next);
    EXPECT_TRUE(isOpen(*next));
    EXPECT_TRUE(next->isFocused());
}

// A screen's form that says when it is gone.
class WatchedForm : public GameForm {
public:
    // Clears the flag when built and sets it when destroyed, so the same flag serves each new map
    // form. It is held by reference and must outlive the form.
    explicit WatchedForm(bool& gone) : m_gone(gone) { m_gone = false; }
    ~WatchedForm() override { m_gone = true; }

private:
    bool& m_gone;
};

TEST_F(MessageBoxTest, AnAnswerThatSwitchesTheScreenLeavesNothingBehind) {
    // Lets go of the fixture's own form; from here on the current form is the one of the manager's
    // active screen.
    form.reset();
    GuiManager manager;
    bool mapGone = false;
    FunctionScreen map([&] { return CountedRef<Widget>(new WatchedForm(mapGone)); });
    FunctionScreen town([&] { return CountedRef<Widget>(makeRef<GameForm>()); });
    // The first pass closes the box after its answer, the second has it answer true and stay open.
    // The switch must leave nothing behind either way.
    for (const char* keepOpen : {"", "No"}) {
        log.clear();
        manager.setActiveScreen(&map);
        // Game code may keep its box and close it again later.
        CountedRef<RecordingBox> kept = openBox("Leave", "Yes,No", u"Leave the map?", keepOpen);
        kept->onAnswer = [&](const NarrowString&) {
            // The switch happens inside the old form's own key handling, so destroying that form
            // at once would pull it away from under the running call.
            switchScreen(&town);
            EXPECT_FALSE(mapGone) << "the old form lives until the key has been handled";
        };
        // The key goes through the manager, because the old form has to be gone by the time this
        // call returns.
        EXPECT_TRUE(manager.onKey(guiKeyCode(GuiKey::Esc), true));
        EXPECT_EQ(log, CallLog{"Leave:No"});
        EXPECT_TRUE(mapGone) << keepOpen;
        EXPECT_EQ(GameForm::current().get(), town.rootForm().get());
        EXPECT_FALSE(kept->parent()) << keepOpen;
        // The kept reference outlives the form, so closing a box that no longer has a parent must
        // do no harm.
        kept->removeFromParent();
    }
    // Locals are destroyed in reverse order, the screens before the manager, so the manager has to
    // let go of its active screen first.
    manager.setActiveScreen(nullptr);
}

TEST_F(MessageBoxTest, TheFrameTakesThePressedColourOfTheForm) {
    root.put("Forms/Framed/form.txt", "Color=Pressed#FFFF00FF\n");
    // The colour is set on the form and not on the box, and it is loaded before the box opens.
    form->load("Framed");
    CountedRef<InfoBox> box = openMessageBox<InfoBox>(kShort, "OK", "");
    render(form);
    Rect b = box->bounds();
    // The four corners and the middle of the top and left edges.
    const Point frame[] = {{b.x, b.y},           {b.right(), b.y},
                           {b.x, b.bottom()},    {b.right(), b.bottom()},
                           {b.x + b.w / 2, b.y}, {b.x, b.y + b.h / 2}};
    for (Point p : frame)
        EXPECT_TRUE(pixelIs(p.x, p.y, 0xFFFF00FF)) << p.x << "," << p.y;
    // Three pixels in from the corner the panel's own colour shows again, so the frame is thinner
    // than that.
    EXPECT_TRUE(pixelIs(b.x + 3, b.y + 3, 0xFF0000A8)) << "the panel";
    EXPECT_TRUE(pixelIs(b.x - 1, b.y - 1, 0)) << "nothing outside";
}

} // namespace
