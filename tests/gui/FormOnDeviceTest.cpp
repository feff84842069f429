// The fixture form on the headless device: built by its screen through the GAPI renderer, filled in
// onLoaded, tapped, typed into and keyed; the display memory is checked and saved as a picture.
#include <cstdlib>

#include "engine/gui/Form.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/NumField.h"
#include "platform/Messages.h"
#include "tests/gui/HeadlessDeviceSupport.h"

namespace {

// The sample form as a game form would be written: texts and values in onLoaded, the checked state
// decided on "RadioCheck", every message logged.
class SampleForm : public Form {
public:
    explicit SampleForm(CallLog& log) : m_log(log) {}

    // The names passed here must exist in the "Sample" form file, because each is looked up as a
    // child of this form. The values set here are what the pixel and log checks in the test below
    // rely on: Count at 2 with a maximum of 5, for instance, is why one step up reports 3.
    void onLoaded() override {
        findChild("Title")->setText(u"Sample form");
        findChild("Story")->setText(u"Every standard widget, loaded from its form file.");
        findChild("OK")->setText(u"OK");
        findChild("Radio")->setText(u"Radio");
        findChild("Check")->setText(u"Check");
        send("Picture", "SetImage", "Forms\\Sample\\picture", 0);
        send("Spin", "SetAnimation", "Anim\\spin1", 3);
        send("Count", "SetMaxValue", "", 5);
        send("Count", "SetValue", "", 2);
        send("OK", "SetJustify", "CC", 0);
    }
    // A tapped radio button only asks: the form grants the check by sending SetCheck 1 back to
    // whichever child sent RadioCheck. Each message is logged before it is acted on, and true is
    // returned even for those that are merely logged.
    bool handleMessage(GuiMessage& m) override {
        m_log.push_back(m.name + " from " + m.senderName() + " " + std::to_string(m.intArg));
        if (m.name == "RadioCheck")
            send(m.senderName(), "SetCheck", "", 1);
        return true;
    }

private:
    void send(const NarrowString& child, const char* name, const NarrowString& text, int value) {
        GuiMessage message(name);
        message.textArg = text;
        message.intArg = value;
        sendToChild(child, message);
    }

    CallLog& m_log;
};

class FormOnDeviceTest : public HeadlessDeviceTest {
protected:
    std::string deviceRoot() const override { return formsFixtureRoot(); }

    // Valid only once the screen has built its form; until switchScreen runs, m_form is null.
    Form& form() { return *m_form; }

    LandscapeSink landscape;
    CountedRef<Form> m_form;
    // The lambda keeps a second reference in m_form, so the test can reach the children of the
    // form that the screen shows.
    FunctionScreen screen{[this] {
        m_form = CountedRef<Form>(new SampleForm(log));
        m_form->load("Sample");
        return m_form;
    }};
};

TEST_F(FormOnDeviceTest, SampleFormShowsTakesTapsKeysAndTyping) {
    switchScreen(&screen);
    step();
    struct Spot {
        const char* what;
        int x, y;
        DWORD argb;
    };
    // Points are in landscape coordinates: an x of 287 would not fit the 240 pixel side of the
    // display.
    const Spot spots[] = {
        {"background", 5, 5, 0xFF000040},
        {"picture button", 201, 11, 0xFF0000FF},
        {"image from onLoaded", 151, 41, 0xFFFF8000},
        {"animation, first frame", 287, 47, 0xFFFF0000},
        {"layer", 255, 65, 0xFF404040},
        {"numeric field, decrement enabled at 2 of 0..5", 151, 127, 0xFFA0A0A0},
        {"radio picture off", 11, 157, 0xFF008000},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(shows(s.x, s.y, s.argb)) << s.what;

    tapAt(275, 210);
    tapAt(15, 157);
    step();
    EXPECT_TRUE(shows(11, 157, 0xFF00FF00)) << "the form checked the radio button";
    // No tap on Name comes first, so the letters arrive only if it already has the focus. Three
    // letters give the three ItemChanged entries checked below.
    platform::headless::typeText(u"Ann");
    step();
    EXPECT_EQ(form().findChild("Name")->text(), u"Ann");
    // Tab moves the focus from Name to Count, and Right then raises its value from 2 to 3.
    platform::headless::pressKey(VK_TAB);
    platform::headless::pressKey(VK_RIGHT);
    step();
    // The whole log is compared, so the SetCheck sent back to Radio must not cause a second
    // RadioCheck.
    EXPECT_EQ(log,
              (CallLog{"Button from OK 0", "RadioCheck from Radio 0", "ItemChanged from Name 0",
                       "ItemChanged from Name 0", "ItemChanged from Name 0", "NumChanged from Count 3"}));
    app.activeScreen()->tick();
    step();
    EXPECT_TRUE(shows(287, 47, 0xFF00FF00)) << "the animation's next frame after a tick";

    // Dragging the value 60 pixels to the right: 3 of 0..5 needs 40 pixels to reach the maximum.
    using platform::headless::Coords;
    // At that rate one unit takes 20 pixels, so 60 pixels would lead from 3 to 6; the expected 5
    // shows that the value stops at its maximum.
    platform::headless::stylusDown(190, 127, Coords::Landscape);
    platform::headless::stylusMove(220, 127, Coords::Landscape);
    platform::headless::stylusMove(250, 127, Coords::Landscape);
    platform::headless::stylusUp(250, 127, Coords::Landscape);
    step();
    EXPECT_EQ(dynamic_cast<NumField&>(*form().findChild("Count")).value(), 5);
    // Only the last message is checked, which leaves open how many the moves in between send.
    EXPECT_EQ(log.back(), "NumChanged from Count 5");

    // getenv returns null when the variable is unset, and a string must not be built from null,
    // hence the fallback to the current directory.
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(binary ? binary : ".") +
                                                   "/tests/gui/sample-form-device.png"));
}

} // namespace
