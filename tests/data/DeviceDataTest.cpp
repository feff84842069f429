// The default data set as the build makes it: settings, fonts, standard pictures and the keyboard,
// loaded from build/device; a name typed on the on-screen keyboard; a picture of both for the notes.
#include <string>

#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontDrawing.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/PointerSink.h"
#include "engine/gui/VirtualKeyboard.h"
#include "tests/data/DeviceFixture.h"
#include "tests/support/FatalCatcher.h"

namespace {

class DeviceDataTest : public DeviceFixture {
protected:
    // The key of the shown layer whose caption is `caption`.
    static CountedRef<VKbdKey> keyCaptioned(const VirtualKeyboard& keyboard, const WideString& caption) {
        for (const auto& row : keyboard.currentLayer()->rows())
            for (const auto& key : row)
                if (key->text() == caption)
                    return key;
        return nullptr;
    }
    // A pen down and up at the centre of `key`, sent to the form as the screen would send it.
    static void tap(Form& form, const CountedRef<VKbdKey>& key) {
        ASSERT_TRUE(key);
        Point at = key->bounds().center();
        StylusEvent e;
        e.x = at.x;
        e.y = at.y;
        e.type = kStylusDown;
        form.onStylus(e);
        e.type = kStylusUp;
        form.onStylus(e);
    }
};

// The settings file may be the player's by now (its defaults are tested on the template); its
// language section and the language file in that section's own folder are the build's.
TEST_F(DeviceDataTest, TheLanguageSectionHasItsTexts) {
    int english = -1;
    for (int i = 0; i < languageCount(); ++i)
        if (languageName(i) == "English")
            english = i;
    ASSERT_GE(english, 0);
    EXPECT_TRUE(languageHasText(english));
    // Read as loadLanguage reads it, without rewriting the settings file other tests read.
    EXPECT_NO_FATAL({
        ReadBuffer text = readWholeStream(openResource("English.lng.txt"));
        readLanguageText(text, "English.lng.txt");
    });
    EXPECT_EQ(translate("Cancel"), u"Cancel");
}

TEST_F(DeviceDataTest, FontsAreCrispAndSizedForTheScreen) {
    CountedRef<Font> normal = fontByName("Default");
    CountedRef<Font> small = fontByName("Small");
    ASSERT_TRUE(normal);
    ASSERT_TRUE(small);
    EXPECT_NE(normal.get(), small.get());
    EXPECT_EQ(normal->height(), 14);
    EXPECT_EQ(small->height(), 12);
    // A line of the game's longest texts must fit the 320 pixels of the screen.
    EXPECT_LT(normal->measure(u"The quick brown fox jumps over the lazy dog.").w, 320);
    EXPECT_GT(normal->charAdvance(u'W'), normal->charAdvance(u'i'));
}

TEST_F(DeviceDataTest, StandardPicturesLoad) {
    const char* names[] = {"radio_on",    "radio_off",     "check_on",      "check_off",
                           "Cancel_Norm", "Cancel_Select", "Cancel_Pressed"};
    for (const char* name : names)
        EXPECT_NO_FATAL(getImage(NarrowString("Img\\STDGUI\\") + name));
    for (const char* button : {"Left", "End", "Right"})
        for (const char* state : {"Norm", "Hi", "Gr", "Pr"})
            EXPECT_NO_FATAL(getImage(NarrowString("Img\\STDGUI\\") + button + state));
}

TEST_F(DeviceDataTest, KeyboardTypesANameAndIsPictured) {
    PointerSink pointer;
    CountedRef<Form> form(new Form);
    CountedRef<Edit> name(new Edit);
    name->setBounds({20, 20, 200, 16});
    name->setColor(kColorNorm, 0xFFFFFFFF);
    form->addChildAtBottom(name);
    CountedRef<VirtualKeyboard> keyboard(new VirtualKeyboard);
    form->addChildOnTop(keyboard);
    keyboard->load(openResource("VKbd\\Std.txt"));
    keyboard->place(kKeyboardBottom);
    ASSERT_EQ(keyboard->layerCount(), 3);
    EXPECT_EQ(keyboard->currentLayer()->name(), u"ABC");

    auto press = [&](const char16_t* caption) { tap(*form, keyCaptioned(*keyboard, caption)); };
    press(u"Shift");
    press(u"E");
    press(u"Shift");
    for (const char16_t* c : {u"l", u"e", u"n", u"a", u"x"})
        press(c);
    press(u"<-");
    press(u"'");
    press(u"123");
    press(u"2");
    press(u"Shift");
    press(u"!");
    EXPECT_EQ(name->text(), u"Elena'2!");
    press(u"Àé");
    press(u"é");
    EXPECT_EQ(name->text(), u"Elena'2!é");
    press(u"ABC");
    EXPECT_EQ(keyboard->currentLayer()->name(), u"ABC");
    renderFrame(form);
    CountedRef<Painter> painter = renderer->createPainter(renderer->getScreenSurface());
    // The sample lines are drawn by hand after the frame, in both fonts.
    struct Line {
        const char* font;
        const char16_t* text;
        int y;
    };
    const Line lines[] = {{"Default", u"Default: The quick brown fox, 0123456789", 48},
                          {"Default", u"Àé ñ ß — Orvane's heroes ride at dawn!", 64},
                          {"Small", u"Small: Gold 1,250  Week 3 of Griffin  Days left 12", 84},
                          {"Small", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklm", 98}};
    renderer->beginFrame();
    painter->setColor(0xFFFFFFFF);
    for (const Line& line : lines)
        fontByName(line.font)->draw(*painter, {8, line.y}, line.text);
    renderer->endFrame();
    savePicture("keyboard-and-fonts.png");
}

} // namespace
