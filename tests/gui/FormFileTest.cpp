// Form files: the fixture form with every standard widget loads, draws and reports to its form; the
// loader's lines, blocks and errors.
#include <filesystem>

#include "engine/gui/ButtonText.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/Image.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/Label.h"
#include "engine/gui/NumField.h"
#include "engine/gui/RadioButton.h"
#include "engine/gui/TextView.h"
#include "platform/Png.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

// Records its messages and the onLoaded call.
class RecordingForm : public Form {
public:
    explicit RecordingForm(CallLog& log) : m_log(log) {}
    void onLoaded() override { m_log.push_back("loaded " + std::to_string(children().size())); }
    bool handleMessage(GuiMessage& m) override {
        m_log.push_back(m.name + " from " + m.senderName() + " " + std::to_string(m.intArg));
        return true;
    }

private:
    CallLog& m_log;
};

class FormFileTest : public FormsTest {
protected:
    CountedRef<RecordingForm> loadSample() {
        CountedRef<RecordingForm> form(new RecordingForm(log));
        form->load("Sample");
        return form;
    }
    template <typename T> T* child(Form& form, const char* name) {
        CountedRef<Widget> found = form.findChild(name);
        return dynamic_cast<T*>(found.get());
    }
};

TEST_F(FormFileTest, SampleFormBuildsEveryStandardWidgetInFileOrder) {
    CountedRef<RecordingForm> form = loadSample();
    EXPECT_EQ(form->name(), "Sample");
    const char* names[] = {"Pic", "Title", "Name", "Picture", "Story", "OK", "Count", "Radio", "Check", ""};
    ASSERT_EQ(form->children().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(form->children()[i]->name(), names[i]) << i;
    EXPECT_NE(child<ImageButton>(*form, "Pic"), nullptr);
    EXPECT_NE(child<Label>(*form, "Title"), nullptr);
    EXPECT_NE(child<Edit>(*form, "Name"), nullptr);
    EXPECT_NE(child<Image>(*form, "Picture"), nullptr);
    EXPECT_NE(child<TextView>(*form, "Story"), nullptr);
    EXPECT_NE(child<ButtonText>(*form, "OK"), nullptr);
    EXPECT_NE(child<NumField>(*form, "Count"), nullptr);
    EXPECT_NE(child<RadioButton>(*form, "Radio"), nullptr);
    EXPECT_NE(child<CheckBox>(*form, "Check"), nullptr);
    EXPECT_EQ(log, CallLog{"loaded 10"});
}

TEST_F(FormFileTest, BoundsAreInclusiveCornersAndColoursReachLaterItems) {
    CountedRef<RecordingForm> form = loadSample();
    EXPECT_EQ(form->findChild("Title")->bounds(), (Rect{10, 10, 100, 20}));
    EXPECT_EQ(form->findChild("Pic")->bounds(), (Rect{200, 10, 32, 16}));
    EXPECT_EQ(form->color(kColorNorm), 0xFF00FF00u);
    EXPECT_EQ(form->findChild("Title")->color(kColorNorm), 0xFF00FF00u);
    EXPECT_EQ(form->findChild("Title")->color(kColorSelect), 0xFFFF0000u);
    EXPECT_EQ(form->defaultButton(), "OK");
    // The tab order is applied after the last element: its first existing name has the focus.
    EXPECT_TRUE(form->findChild("Name")->isFocused());
    EXPECT_TRUE(form->findChild("OK")->hasFlags(kWidgetFocusable));
}

TEST_F(FormFileTest, SampleFormDrawsItsPicturesAndTexts) {
    usePointer();
    CountedRef<RecordingForm> form = loadSample();
    form->findChild("Title")->setText(u"Hello");
    GuiMessage picture("SetImage");
    picture.textArg = "Forms\\Sample\\picture";
    form->sendToChild("Picture", picture);
    form->findChild("Story")->setText(u"A story that wraps over lines");
    form->findChild("OK")->setText(u"OK");
    form->findChild("Radio")->setText(u"One");
    form->findChild("Check")->setText(u"Two");
    render(form);

    struct Spot {
        const char* what;
        int x, y;
        DWORD argb;
    };
    const Spot spots[] = {
        {"background", 5, 5, 0xFF000040},
        {"picture button, Norm", 201, 11, 0xFF0000FF},
        {"layer", 255, 65, 0xFF404040},
        {"label text, left and centred down", 10, 16, 0xFF00FF00},
        {"image", 151, 41, 0xFFFF8000},
        {"numeric field, Left (Gray at 0 of 0)", 151, 127, 0xFF505050},
        {"numeric field, End at the right", 247, 127, 0xFF505050},
        {"radio picture off", 11, 157, 0xFF008000},
        {"check picture off", 11, 182, 0xFF808000},
        {"radio text after picture + 5", 10 + 10 + 5, 155, 0xFF00FF00},
    };
    for (const Spot& s : spots)
        EXPECT_TRUE(pixelIs(s.x, s.y, s.argb)) << s.what << " " << std::hex << pixel(s.x, s.y);

    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            DWORD p = pixel(x, y);
            rgb.push_back(static_cast<std::uint8_t>((p >> 8) & 0xF8));
            rgb.push_back(static_cast<std::uint8_t>((p >> 3) & 0xFC));
            rgb.push_back(static_cast<std::uint8_t>((p << 3) & 0xF8));
        }
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    std::string out = std::string(binary ? binary : ".") + "/tests/gui/sample-form.png";
    EXPECT_TRUE(platform::writePng(out, 320, 240, rgb));
}

} // namespace
