// Form files: the fixture form with every standard widget loads, draws and reports to its form; the
// loader's lines, blocks and errors.
#include <filesystem>
#include <fstream>

#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Animation.h"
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
    // Keeps a reference to the caller's log, which has to outlive the form.
    explicit RecordingForm(CallLog& log) : m_log(log) {}
    // The number of children is put in the entry to show that the form is already filled when this
    // is called.
    void onLoaded() override { m_log.push_back("loaded " + std::to_string(children().size())); }
    // Writes name, sender and number to the log, and returns true for every message.
    bool handleMessage(GuiMessage& m) override {
        m_log.push_back(m.name + " from " + m.senderName() + " " + std::to_string(m.intArg));
        return true;
    }

private:
    CallLog& m_log;
};

// Tests that load the sample form from the fixture folder. The temporary folder is for a test that
// writes a form of its own with fixture pictures.
class FormFileTest : public FormsTest {
protected:
    // Opened as binary so that picture bytes come through unchanged. A file that cannot be opened
    // gives an empty string, not an error.
    static std::string readFixture(const std::string& relative) {
        std::ifstream in(formsFixtureRoot() + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testing_support::TempFolder folder;

    CountedRef<RecordingForm> loadSample() {
        CountedRef<RecordingForm> form(new RecordingForm(log));
        form->load("Sample");
        return form;
    }
    // Null means either that no child has this name or that it is of another type, so one check
    // covers both. The plain pointer stays good after found is released because the form holds the
    // child.
    template <typename T> T* child(Form& form, const char* name) {
        CountedRef<Widget> found = form.findChild(name);
        return dynamic_cast<T*>(found.get());
    }
};

TEST_F(FormFileTest, SampleFormBuildsEveryStandardWidgetInFileOrder) {
    CountedRef<RecordingForm> form = loadSample();
    EXPECT_EQ(form->name(), "Sample");
    const char* names[] = {"Pic", "Title", "Name",  "Picture", "Spin", "Story",
                           "OK",  "Count", "Radio", "Check",   ""};
    // Asserted, since the loop below indexes children by the length of the names table. The last,
    // empty name belongs to an element without one.
    ASSERT_EQ(form->children().size(), std::size(names));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(form->children()[i]->name(), names[i]) << i;
    EXPECT_NE(child<ImageButton>(*form, "Pic"), nullptr);
    EXPECT_NE(child<Label>(*form, "Title"), nullptr);
    EXPECT_NE(child<Edit>(*form, "Name"), nullptr);
    EXPECT_NE(child<Image>(*form, "Picture"), nullptr);
    EXPECT_NE(child<TextView>(*form, "Story"), nullptr);
    EXPECT_NE(child<Animation>(*form, "Spin"), nullptr);
    EXPECT_NE(child<ButtonText>(*form, "OK"), nullptr);
    EXPECT_NE(child<NumField>(*form, "Count"), nullptr);
    EXPECT_NE(child<RadioButton>(*form, "Radio"), nullptr);
    EXPECT_NE(child<CheckBox>(*form, "Check"), nullptr);
    // A single entry: onLoaded ran once, with all 11 children in place, and no widget sent a
    // message during loading.
    EXPECT_EQ(log, CallLog{"loaded 11"});
}

TEST_F(FormFileTest, BoundsAreInclusiveCornersAndColoursReachLaterItems) {
    CountedRef<RecordingForm> form = loadSample();
    EXPECT_EQ(form->findChild("Title")->bounds(), (Rect{10, 10, 100, 20}));
    EXPECT_EQ(form->findChild("Pic")->bounds(), (Rect{200, 10, 32, 16}));
    EXPECT_EQ(form->color(kColorNorm), 0xFF00FF00u);
    EXPECT_EQ(form->findChild("Title")->color(kColorNorm), 0xFF00FF00u);
    EXPECT_EQ(form->findChild("Title")->color(kColorSelect), 0xFFFF0000u);
    // Here the default button is only a name kept by the form.
    EXPECT_EQ(form->defaultButton(), "OK");
    // The tab order is applied after the last element: its first existing name has the focus.
    EXPECT_TRUE(form->findChild("Name")->isFocused());
    EXPECT_TRUE(form->findChild("OK")->hasFlags(kWidgetFocusable));
}

// Fills the widgets by text and by message as a game would, renders the form once, then samples
// single pixels, each typical of one widget.
TEST_F(FormFileTest, SampleFormDrawsItsPicturesAndTexts) {
    usePointer();
    CountedRef<RecordingForm> form = loadSample();
    form->findChild("Title")->setText(u"Hello");
    GuiMessage picture("SetImage");
    // The picture is named by its resource path without an extension.
    picture.textArg = "Forms\\Sample\\picture";
    form->sendToChild("Picture", picture);
    form->findChild("Story")->setText(u"A story that wraps over lines");
    GuiMessage spin("SetAnimation");
    spin.textArg = "Anim\\spin1";
    spin.intArg = 3;
    form->sendToChild("Spin", spin);
    form->findChild("OK")->setText(u"OK");
    form->findChild("Radio")->setText(u"One");
    form->findChild("Check")->setText(u"Two");
    render(form);

    struct Spot {
        const char* what;
        int x, y;
        DWORD argb;
    };
    // The points are picked inside the part they stand for. The radio text, for example, starts at
    // the widget's left edge 10, plus a picture 10 wide, plus a gap of 5.
    const Spot spots[] = {
        {"background", 5, 5, 0xFF000040},
        {"picture button, Norm", 201, 11, 0xFF0000FF},
        {"layer", 255, 65, 0xFF404040},
        {"label text, left and centred down", 10, 16, 0xFF00FF00},
        {"image", 151, 41, 0xFFFF8000},
        {"animation, first frame", 287, 47, 0xFFFF0000},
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
            // Spreads a 5-6-5 pixel over three bytes and leaves the low bits at zero. Orange
            // 0xFC00 becomes F8 80 00, and white becomes F8 FC F8 rather than three times FF.
            rgb.push_back(static_cast<std::uint8_t>((p >> 8) & 0xF8));
            rgb.push_back(static_cast<std::uint8_t>((p >> 3) & 0xFC));
            rgb.push_back(static_cast<std::uint8_t>((p << 3) & 0xF8));
        }
    // Without the variable the path starts at the current folder. The picture is there to be
    // looked at: the test checks that it was written, not what it shows.
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    std::string out = std::string(binary ? binary : ".") + "/tests/gui/sample-form.png";
    EXPECT_TRUE(platform::writePng(out, 320, 240, rgb));
}

// A device root of its own for forms written by the test.
class FormLinesTest : public FormsTest {
protected:
    // Writes the text as form T, makes the temporary folder the device root and loads the form
    // from there. The root must be set before load, which looks for the file below it. A second
    // call in the same test overwrites the first form.
    CountedRef<RecordingForm> loadText(const std::string& text) {
        folder.write("Forms/T/form.txt", text);
        platform::setDeviceRoot(folder.path().string());
        CountedRef<RecordingForm> form(new RecordingForm(log));
        form->load("T");
        return form;
    }
    testing_support::TempFolder folder;
};

// Also covers lines that end in a carriage return and a line feed; the other forms here use a line
// feed alone.
TEST_F(FormLinesTest, ItemBlockGivesNameAndInclusiveBounds) {
    CountedRef<RecordingForm> form = loadText("Item:Label=Title\r\nBounds:10,20,109,39\r\nEND\r\n");
    ASSERT_EQ(form->children().size(), 1u);
    EXPECT_EQ(form->children()[0]->name(), "Title");
    // The corners belong to the widget, so the width is 109 - 10 + 1 = 100 and the height 39 - 20
    // + 1 = 20.
    EXPECT_EQ(form->children()[0]->bounds(), (Rect{10, 20, 100, 20}));
}

// Bounds and END do nothing outside a block. The blank before Back keeps that line from being
// recognised; otherwise the missing picture would be a fatal error. The same goes for Norm inside
// a label, which has no state pictures.
TEST_F(FormLinesTest, MisplacedAndMalformedLinesAreIgnored) {
    CountedRef<RecordingForm> form = loadText("Bounds:1,2,3,4\n"
                                              "END\n"
                                              " Back=nothing\n"
                                              "Unknown=1\n"
                                              "no separator\n"
                                              "Color=Norm#FF112233\n"
                                              "Color=Other#FF000000\n"
                                              "Color=Select\n"
                                              "Item:Label=A\n"
                                              "Color=Norm#FF445566\n"
                                              "Bounds: 1, 2, 3, 4\n"
                                              "Norm:nothing\n"
                                              "END\n"
                                              "Color=Norm#FFABCDEF\n");
    EXPECT_EQ(form->bounds(), Rect{});
    EXPECT_FALSE(form->background());
    Widget& a = *form->findChild("A");
    EXPECT_EQ(a.bounds(), (Rect{1, 2, 3, 3})) << "blanks before numbers are skipped";
    EXPECT_EQ(a.color(kColorNorm), 0xFF112233u) << "the colour before the item, not the ones after";
    // Color=Select has no # and value, so the select colour keeps its default.
    EXPECT_EQ(a.color(kColorSelect), 0xFFFFFFFFu);
    EXPECT_EQ(form->color(kColorNorm), 0xFFABCDEFu);
}

TEST_F(FormLinesTest, HugeNumbersAreHeldToScreenCoordinates) {
    CountedRef<RecordingForm> form =
        loadText("Item:Label=Wide\nBounds:-2147483648,0,2147483647,99999999999\nEND\n"
                 "Item:Label=Short\nBounds:5,6\nEND\n");
    // Each number is held to the range -32767 to 32767 before the size is worked out, so the width
    // is 32767 + 32767 + 1 = 65535 and the height 32767 + 1 = 32768. The last number does not even
    // fit 32 bits and still ends at the limit.
    EXPECT_EQ(form->findChild("Wide")->bounds(), (Rect{-32767, 0, 65535, 32768}));
    // The missing corner is (0, 0), which gives 0 - 5 + 1 = -4 and 0 - 6 + 1 = -5. Negative sizes
    // are kept as they come out.
    EXPECT_EQ(form->findChild("Short")->bounds(), (Rect{5, 6, -4, -5})) << "missing numbers read as 0";
}

// The order is named before its widgets exist, so it can only be applied at the end. The second
// line replaces the first entirely, and its part after the slash sets the navigation mode. C has
// no END but is still added, so three children are reported.
TEST_F(FormLinesTest, LastTabOrderIsAppliedAfterAllElementsEvenInsideAnOpenBlock) {
    CountedRef<RecordingForm> form = loadText("TabOrder=A\n"
                                              "TabOrder=B,C/Vert\n"
                                              "Item:Label=A\n"
                                              "END\n"
                                              "Item:Label=B\n"
                                              "END\n"
                                              "Item:Label=C\n");
    EXPECT_EQ(form->tabOrder(), (std::vector<NarrowString>{"B", "C"}));
    EXPECT_EQ(form->navigationMode(), kNavigateVert);
    EXPECT_TRUE(form->findChild("B")->isFocused());
    // A was named only in the replaced line, so it was not made focusable.
    EXPECT_FALSE(form->findChild("A")->hasFlags(kWidgetFocusable));
    EXPECT_EQ(log, CallLog{"loaded 3"});
}

TEST_F(FormLinesTest, ElementsListedFirstAreOnTop) {
    CountedRef<RecordingForm> form = loadText("Item:ButtonText=Top\nBounds:0,0,9,9\nEND\n"
                                              "Item:ButtonText=Under\nBounds:0,0,9,9\nEND\n"
                                              "Layer=\nBounds:0,0,9,9\nEND\n");
    // All three elements cover the same square, so the point is decided by their order in the file
    // alone.
    EXPECT_EQ(form->childAt({5, 5})->name(), "Top");
    // Releasing the stylus over the button sends Button to the form. Only Top reports, as it
    // handles the event before Under is asked.
    form->onStylus(stylus(kStylusUp, 5, 5));
    EXPECT_EQ(log, (CallLog{"loaded 3", "Button from Top 0"}));
    // The layer has no name to search for, so it is fetched by its place in the file.
    auto* layer = dynamic_cast<Image*>(form->children()[2].get());
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->image()) << "an empty layer name leaves it without picture";
}

TEST_F(FormLinesTest, ButtonKeySettingBindsAKeyThatClicksOneTickLater) {
    // The setting's name is made of the form's name and the button's name. Both settings are in
    // place before the form is loaded.
    setSetting("ButtonKey.T.Go", "PgUp");
    setSetting("ButtonKey.T.Off", "PgUp");
    CountedRef<RecordingForm> form =
        loadText("Item:ButtonText=Off\nEND\nButtonImg=Go\nEND\nItem:ButtonText=Free\nEND\n");
    auto* go = dynamic_cast<Button*>(form->findChild("Go").get());
    auto* off = dynamic_cast<Button*>(form->findChild("Off").get());
    auto* unbound = dynamic_cast<Button*>(form->findChild("Free").get());
    EXPECT_EQ(go->boundKey(), kKeyPgUp);
    EXPECT_EQ(unbound->boundKey(), kNoKey);
    // Off comes first in the file and is therefore asked before Go. Disabled, it must decline the
    // key; enabled, it would take the click.
    off->enable(false);
    log.clear();
    // The key press only puts the button into its pressed state, and the message waits for the
    // next tick. That tick also returns the button to normal.
    EXPECT_TRUE(form->onKey(kKeyPgUp, true));
    EXPECT_EQ(go->state(), kStatePressed);
    EXPECT_TRUE(log.empty());
    form->tick();
    EXPECT_EQ(log, CallLog{"Button from Go 0"})
        << "the disabled button in front, bound to the same key, lets it through";
    EXPECT_EQ(go->state(), kStateNorm);
}

// A game form's own widget type, with the standard ones as the fallback.
class GameLikeForm : public Form {
public:
    // Own types are tested first and the rest goes to the base class, which must stay the last
    // step: it knows the standard widgets and stops with a fatal error on an unknown type.
    CountedRef<Widget> createWidget(const NarrowString& type) override {
        if (type == "Portrait")
            return CountedRef<Widget>(new Image);
        return Form::createWidget(type);
    }
    void onLoaded() override { loadedChildren = static_cast<int>(children().size()); }
    // Starts at -1, so a form whose onLoaded was not called differs from one loaded without
    // children.
    int loadedChildren = -1;
};

// Face comes from the form's own type and Name from the fallback, so both ways through
// createWidget are used in one load.
TEST_F(FormLinesTest, FormClassesExtendTheFactoryAndGetOnLoaded) {
    folder.write("Forms/G/form.txt", "Item:Portrait=Face\nEND\nItem:Label=Name\nEND\n");
    platform::setDeviceRoot(folder.path().string());
    CountedRef<GameLikeForm> form(new GameLikeForm);
    form->load("G");
    EXPECT_EQ(form->loadedChildren, 2);
    EXPECT_NE(dynamic_cast<Image*>(form->findChild("Face").get()), nullptr);
    EXPECT_NE(dynamic_cast<Label*>(form->findChild("Name").get()), nullptr);
}

// An empty file is a valid form. The load takes the form's name from the file's folder only if
// none was set before, as the sample form shows.
TEST_F(FormLinesTest, FormKeepsAnExistingName) {
    folder.write("Forms/T/form.txt", "");
    platform::setDeviceRoot(folder.path().string());
    CountedRef<Form> form(new Form);
    form->setName("Own");
    form->load("T");
    EXPECT_EQ(form->name(), "Own");
}

// Widget types match with case, and Button alone is not one of them. Picture names are looked up
// in the form's own folder with .s16 added, and a missing one is fatal for the background as well
// as for a button state.
TEST_F(FormLinesTest, FactoryAndFileErrorsAreFatal) {
    EXPECT_FATAL(loadText("Item:Button=B\n"), "Unknown Widget type: Button");
    EXPECT_FATAL(loadText("Item:label=B\n"), "Unknown Widget type: label");
    EXPECT_FATAL(loadText("Back=missing\n"), "Resource not found: Forms\\T\\missing.s16");
    EXPECT_FATAL(loadText("ButtonImg=B\nNorm:missing\n"), "Resource not found: Forms\\T\\missing.s16");
    CountedRef<Form> form(new Form);
    EXPECT_FATAL(form->load("Absent"), "Resource not found: Forms\\Absent\\form.txt");
}

TEST_F(FormFileTest, PictureButtonBlockSetsPicturesAndOrigin) {
    // The origin lies outside the bounds on purpose, so the rendered pixels tell which of the two
    // places the picture. Norm and Gray name the same file, and Select is left out.
    folder.write("Forms/P/form.txt", "ButtonImg=Go\nBounds:0,0,49,49\nOrg:60,70\nNorm:a\nGray:a\nEND\n");
    // The fixture is read from its own root and not through the device root, so it can be copied
    // before or after the root changes.
    folder.write("Forms/P/a.s16", readFixture("Forms/Sample/pic_norm.s16"));
    platform::setDeviceRoot(folder.path().string());
    CountedRef<Form> form(new Form);
    form->load("P");
    auto* button = dynamic_cast<ImageButton*>(form->findChild("Go").get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->origin(), (Point{60, 70}));
    EXPECT_TRUE(button->picture(kStateNorm));
    EXPECT_EQ(button->picture(kStateNorm), button->picture(kStateGray)) << "taken from the image cache";
    // A state without a line in the block stays without a picture; it does not borrow the normal
    // one.
    EXPECT_FALSE(button->picture(kStateSelect));
    render(form);
    EXPECT_TRUE(pixelIs(61, 71, 0xFF0000FF)) << "drawn at its origin";
    // Inside the button's bounds, but away from its origin.
    EXPECT_FALSE(pixelIs(1, 1, 0xFF0000FF));
}

} // namespace
