// The on-screen keyboard: its file, layers, modes, layout and typing into the form's edit.
#include <memory>

#include "engine/core/LanguageTable.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Edit.h"
#include "engine/gui/Form.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/VirtualKeyboard.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/support/FatalCatcher.h"

namespace {

// The bytes of a keyboard file: the signature (unless left out) and the text as UTF-16 LE.
CountedRef<Stream> keyboardFile(const std::u16string& text, bool signature = true) {
    std::string bytes;
    // The low byte goes first, so the signature 0xFEFF is stored as FF FE.
    auto put = [&bytes](char16_t c) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    };
    if (signature)
        put(0xFEFF);
    for (char16_t c : text)
        put(c);
    CountedRef<MemoryStream> stream = MemoryStream::create("Std.txt");
    stream->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // The write leaves the position at the end; without the rewind the loader would find nothing
    // to read.
    stream->seek(0);
    return stream;
}

// The keyboards made by load stand alone, without a form, which is enough for files, modes and
// layout. Tests that check typing put the keyboard and an edit into a form themselves.
class VirtualKeyboardTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        usePointer();
    }
    CountedRef<VirtualKeyboard> load(const std::u16string& text) {
        CountedRef<VirtualKeyboard> k(new VirtualKeyboard);
        k->load(keyboardFile(text));
        return k;
    }
    // The rows are flattened from top to bottom, and a key without a caption stays in the list as
    // an empty string, so the positions do not shift between modes.
    static std::vector<WideString> captions(const VKbdLayer& layer) {
        std::vector<WideString> texts;
        for (const auto& row : layer.rows())
            for (const auto& key : row)
                texts.push_back(key->text());
        return texts;
    }
    // Both events go straight to the key and not through its parents' search for the widget under
    // the pointer, so a key can be pressed before place was called.
    static void press(Widget& key) {
        Point at = key.bounds().center();
        key.onStylus(stylus(kStylusDown, at.x, at.y));
        key.onStylus(stylus(kStylusUp, at.x, at.y));
    }
    // The layer is looked up on each call, so after a switch the same row and column mean a key of
    // the other layer. Nothing checks the range: the row and the column must exist.
    static VKbdKey& key(const VirtualKeyboard& k, size_t row, size_t column) {
        return *k.currentLayer()->rows()[row][column];
    }
};

TEST_F(VirtualKeyboardTest, CharacterKeyLinesGiveOneCharacterPerMode) {
    struct Case {
        const char16_t* line;
        VKbdAltList alternatives;
    };
    // The character is whatever stands between the brackets, so a bracket or a comma can be a key
    // too. Parsing stops at the first bad part and keeps what came before it: in the third line AB
    // is too long, so Num is lost as well and only a remains. A semicolon in place of the comma
    // ends the line in the same way.
    const Case cases[] = {
        {u"[a],Shift[A],Num[1]", {{"", u'a'}, {"Shift", u'A'}, {"Num", u'1'}}},
        {u"[[],x[]],y[,]", {{"", u'['}, {"x", u']'}, {"y", u','}}},
        {u"[a],Shift[AB],Num[1]", {{"", u'a'}}},
        {u"[a];Shift[A]", {{"", u'a'}}},
        {u"[a", {}},
        {u"[]", {}},
    };
    for (const Case& c : cases) {
        CountedRef<VirtualKeyboard> k = load(std::u16string(u"{L}\n") + c.line + u"\n");
        const auto& keys = k->layer(0)->rows();
        ASSERT_EQ(keys.size(), 1u);
        // Even a line that yields no character, such as [a without its closing bracket, still
        // makes a character key; its list of alternatives is just empty.
        auto* charKey = dynamic_cast<VKbdCharKey*>(keys[0][0].get());
        ASSERT_NE(charKey, nullptr);
        EXPECT_EQ(charKey->alternatives(), c.alternatives) << toNarrow(c.line);
    }
}

TEST_F(VirtualKeyboardTest, FileLinesMakeLayersRowsAndKeys) {
    // Lines may end in CR LF or LF. In Letters, [a] and #ABC,Shift fill the first row, @Num adds
    // nothing, *EOL opens the second row, and *Space and *BS fill that. The unknown *Other and the
    // junk line are skipped without an error.
    CountedRef<VirtualKeyboard> k = load(
        u"; comment\r\n\r\n{Letters}\r\n[a]\r\n#ABC,Shift\r\n@Num\r\n*EOL\r\n*Space\r\n*BS\r\n*Other\r\nx "
        u"junk\r\n"
        u"{}\n*Switch\n{\n");
    ASSERT_EQ(k->layerCount(), 3);
    EXPECT_EQ(k->layer(0)->name(), u"Letters");
    EXPECT_EQ(k->layer(1)->name(), u"");
    EXPECT_EQ(k->layer(2)->name(), u"") << "a one-character layer line";
    const auto& rows = k->layer(0)->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 2u) << "the mode line without a comma defines nothing";
    EXPECT_EQ(rows[1].size(), 2u);
    EXPECT_EQ(rows[1][0]->text(), u"");
    EXPECT_EQ(rows[1][1]->text(), u"<-");
    EXPECT_EQ(dynamic_cast<VKbdModeKey&>(*rows[0][1]).mode(), "Shift");
    EXPECT_EQ(rows[0][1]->text(), u"ABC");
    EXPECT_TRUE(k->layer(2)->rows().empty());
}

TEST_F(VirtualKeyboardTest, BadFilesAreFatal) {
    // One keyboard serves all four loads, as each of them fails before a layer exists.
    CountedRef<VirtualKeyboard> k(new VirtualKeyboard);
    EXPECT_FATAL(k->load(keyboardFile(u"{L}\n[a]\n", false)),
                 "Expected Unicode text file for VKbd definition");
    // An empty file fails at the signature already, so it gives the same message as a file without
    // one.
    EXPECT_FATAL(k->load(keyboardFile(u"", false)), "Expected Unicode text file for VKbd definition");
    // A comment may precede the first layer, but a key may not. Junk, which is skipped inside a
    // layer, is fatal here too, as the next case shows.
    EXPECT_FATAL(k->load(keyboardFile(u"; fine\n[a]\n{L}\n")), "Expected partition definition {}");
    EXPECT_FATAL(k->load(keyboardFile(u"junk\n{L}\n")), "Expected partition definition {}");
}

TEST_F(VirtualKeyboardTest, ModeKeysSwitchTheLayerAndBackToBase) {
    // The second key has only its base character, so it has nothing to show once Shift is on.
    CountedRef<VirtualKeyboard> k = load(u"{L}\n[a],Shift[A]\n[b]\n#Sh,Shift\n");
    // The reference stays good for the whole test, because a mode changes the captions within the
    // layer and not the layer itself.
    VKbdLayer& layer = *k->currentLayer();
    EXPECT_EQ(captions(layer), (std::vector<WideString>{u"a", u"b", u"Sh"}));
    press(key(*k, 0, 2));
    EXPECT_EQ(captions(layer), (std::vector<WideString>{u"A", u"", u"Sh"}))
        << "no character for the mode: no caption";
    EXPECT_TRUE(key(*k, 0, 2).isActive());
    // The same key pressed again returns to the base mode, whose name is the empty string.
    press(key(*k, 0, 2));
    EXPECT_EQ(captions(layer), (std::vector<WideString>{u"a", u"b", u"Sh"}));
    EXPECT_FALSE(key(*k, 0, 2).isActive());
}

TEST_F(VirtualKeyboardTest, SwitchKeyShowsTheNextLayerAndNamesIt) {
    CountedRef<VirtualKeyboard> k = load(u"{One}\n*Switch\n{Two}\n[x]\n*Switch\n");
    EXPECT_EQ(k->currentLayerIndex(), 0);
    // The caption names the layer the key leads to, not the one it sits on.
    EXPECT_EQ(key(*k, 0, 0).text(), u"Two");
    EXPECT_TRUE(key(*k, 0, 0).isActive());
    press(key(*k, 0, 0));
    EXPECT_EQ(k->currentLayerIndex(), 1);
    EXPECT_EQ(key(*k, 0, 1).text(), u"One");
    EXPECT_EQ(k->children().front().get(), k->layer(1).get()) << "only the shown layer is a child";
    // The layer shown before must have left the list, or there would be three children.
    EXPECT_EQ(k->children().size(), 2u);

    // With a single layer the next one is the same layer again, so the key names its own layer and
    // pressing it changes nothing.
    CountedRef<VirtualKeyboard> single = load(u"{Only}\n*Switch\n");
    EXPECT_EQ(key(*single, 0, 0).text(), u"Only");
    press(key(*single, 0, 0));
    EXPECT_EQ(single->currentLayerIndex(), 0);
}

TEST_F(VirtualKeyboardTest, LayoutCentresRowsAndPlacesTheKeyboard) {
    // Block font: characters 6 wide, 8 high, so keys are 10 x 12; space 36, backspace 22.
    CountedRef<VirtualKeyboard> k = load(u"{L}\n[a]\n[b]\n[c]\n*EOL\n*Space\n*BS\n");
    VKbdLayer& layer = *k->currentLayer();
    // The first row is 3 x 10 = 30 wide and the second 36 + 22 = 58. The wider one gives the
    // width, and two rows of 12 give the height of 24.
    EXPECT_EQ(layer.preferredSize(), (Size{58, 24}));
    k->place(kKeyboardBottom);
    // The layer's 58 plus 20 is centred on the 320 wide screen, so x is 121, and y is 240 - 32 =
    // 208. The outline is 79 wide, one more than the 78 used for centring.
    EXPECT_EQ(k->bounds(), (Rect{(320 - 58 - 20) / 2, 240 - 24 - 8, 79, 32}));
    Rect inner = k->bounds();
    inner.inflate(-2, -2);
    // Each row is centred by its own width, so the two rows start at different x, the second one
    // key height lower.
    EXPECT_EQ(key(*k, 0, 0).bounds(), (Rect{inner.x + (inner.w - 30) / 2, inner.y, 10, 12}));
    EXPECT_EQ(key(*k, 1, 0).bounds(), (Rect{inner.x + (inner.w - 58) / 2, inner.y + 12, 36, 12}));
    Widget& close = *k->findChild("Close");
    EXPECT_EQ(close.bounds(), (Rect{inner.x + inner.w - 1 - 12, inner.y, 12, 12}));
    // Placing again moves the same keyboard. At the top the width stays, but the height is 29 and
    // not 32.
    k->place(kKeyboardTop);
    EXPECT_EQ(k->bounds(), (Rect{(320 - 58 - 20) / 2, 0, 79, 29}));
}

TEST_F(VirtualKeyboardTest, SwitchedLayerSitsInsideTheOutlineLikeThePlacedOne) {
    CountedRef<VirtualKeyboard> k = load(u"{A}\n[a]\n*Switch\n{B}\n[b]\n*Switch\n");
    k->place(kKeyboardBottom);
    // The value is taken before the switch, because key would afterwards return a key of the
    // second layer.
    int firstRow = key(*k, 0, 0).bounds().y;
    EXPECT_EQ(firstRow, k->bounds().y + 2);
    // The second layer was not the shown one when place ran, so the switch itself has to lay it
    // out inside the outline.
    press(key(*k, 0, 1));
    EXPECT_EQ(key(*k, 0, 0).bounds().y, firstRow);
}

TEST_F(VirtualKeyboardTest, KeysDrawRaisedOrActive) {
    CountedRef<VirtualKeyboard> k = load(u"{L}\n[a]\n#M,Mode\n");
    k->place(kKeyboardTop);
    render(k);
    Rect a = key(*k, 0, 0).bounds();
    EXPECT_TRUE(pixelIs(k->bounds().x, k->bounds().y, 0xFFFFFFFF)) << "outline";
    EXPECT_TRUE(pixelIs(k->bounds().x + 1, k->bounds().y + 1, 0xFF7F7F7F)) << "panel";
    EXPECT_TRUE(pixelIs(a.x, a.y + 3, 0xFFDCDCDC)) << "light left edge";
    EXPECT_TRUE(pixelIs(a.right(), a.y + 3, 0xFF505050)) << "dark right edge";
    // This pixel lies inside the edges but outside the caption, which starts at (2, 2), so it
    // shows the face alone. The pixel at (3, 3) falls on the caption.
    EXPECT_TRUE(pixelIs(a.x + 1, a.y + 1, 0xFFC0C0C0)) << "face";
    EXPECT_TRUE(pixelIs(a.x + 3, a.y + 3, 0xFF000000)) << "caption";
    press(key(*k, 0, 1));
    render(k);
    Rect m = key(*k, 0, 1).bounds();
    EXPECT_TRUE(pixelIs(m.x + 1, m.y + 1, 0xFF000050));
    EXPECT_TRUE(pixelIs(m.x + 3, m.y + 3, 0xFFFFFFFF));
}

TEST_F(VirtualKeyboardTest, PressedKeyShowsDarkTopAndLeftEdgesAndItsCaptionMoved) {
    CountedRef<VirtualKeyboard> k = load(u"{L}\n[a]\n");
    k->place(kKeyboardTop);
    VKbdKey& a = key(*k, 0, 0);
    Rect b = a.bounds();
    Point at = b.center();
    // Only the down event is sent, since press would also release the key and so end the pressed
    // look.
    a.onStylus(stylus(kStylusDown, at.x, at.y));
    ASSERT_EQ(a.state(), kStatePressed);
    render(k);
    EXPECT_TRUE(pixelIs(b.x + 5, b.y, 0xFF505050)) << "top edge";
    EXPECT_TRUE(pixelIs(b.x, b.y + 5, 0xFF505050)) << "left edge";
    EXPECT_TRUE(pixelIs(b.x + 5, b.bottom(), 0xFFC0C0C0)) << "no bottom edge";
    EXPECT_TRUE(pixelIs(b.right(), b.y + 5, 0xFFC0C0C0)) << "no right edge";
    // The 6 x 8 caption centred in the 10 x 12 key starts at (2, 2); pressed, one pixel further.
    EXPECT_TRUE(pixelIs(b.x + 2, b.y + 2, 0xFFC0C0C0));
    // Unmoved, the caption would cover (2, 2) to (7, 9); moved, it covers (3, 3) to (8, 10). The
    // two pixels here are inside both, so it is the bare face at (2, 2) that proves the shift.
    EXPECT_TRUE(pixelIs(b.x + 3, b.y + 3, 0xFF000000));
    EXPECT_TRUE(pixelIs(b.x + 7, b.y + 9, 0xFF000000));
}

TEST_F(VirtualKeyboardTest, TypesANameIntoTheFocusedEditAndCloses) {
    CountedRef<Form> form(new Form);
    CountedRef<Edit> name(new Edit);
    name->setBounds({10, 10, 100, 12});
    form->addChildAtBottom(name);
    CountedRef<VirtualKeyboard> k(new VirtualKeyboard);
    // Joining the form on top must not take the focus from the edit, as the typed characters go
    // there.
    form->addChildOnTop(k);
    k->load(openResource("VKbd\\Std.txt"));
    k->place(kKeyboardTop);
    EXPECT_TRUE(name->isFocused());

    // Std.txt: a b c / Sh Space BS Switch.
    press(key(*k, 1, 0));
    // Shift stays on until it is pressed again, so b gives B, the next press turns Shift off, and
    // then a, c, space and c follow in the base mode.
    press(key(*k, 0, 1));
    press(key(*k, 1, 0));
    press(key(*k, 0, 0));
    press(key(*k, 0, 2));
    press(key(*k, 1, 1));
    press(key(*k, 0, 2));
    EXPECT_EQ(name->text(), u"Bac c");
    press(key(*k, 1, 2));
    EXPECT_EQ(name->text(), u"Bac ");
    // After the switch, row 0 and column 0 hold the first key of Digits, so the press below types
    // 1.
    press(key(*k, 1, 3));
    EXPECT_EQ(k->currentLayer()->name(), u"Digits");
    press(key(*k, 0, 0));
    EXPECT_EQ(name->text(), u"Bac 1");

    // This reference keeps the button alive until press returns, even when the keyboard that owns
    // it is gone by then.
    CountedRef<Widget> close = k->findChild("Close");
    k.reset();
    // The form's list holds the keyboard's last reference while it removes itself.
    press(*close);
    EXPECT_EQ(form->children().size(), 1u);
    EXPECT_FALSE(form->findChild("VirtualKeyboard"));
}

TEST_F(VirtualKeyboardTest, CaptionsGoThroughTheLanguagesCharacterMap) {
    // A language whose character map turns 'a' into U+00E1.
    std::u16string language = u"\uFEFF*Test\n*a\n*\u00E1\n[K]\nText\n";
    ReadBuffer buffer;
    for (char16_t c : language) {
        buffer.bytes.push_back(static_cast<char>(c & 0xFF));
        buffer.bytes.push_back(static_cast<char>(c >> 8));
    }
    readLanguageText(buffer, "Test.lng.txt");
    CountedRef<Form> form(new Form);
    CountedRef<Edit> edit(new Edit);
    form->addChildAtBottom(edit);
    // The keyboard is loaded once the language is in place, so its captions can use the map.
    CountedRef<VirtualKeyboard> k = load(u"{L}\n[a]\n[b]\n");
    form->addChildOnTop(k);
    EXPECT_EQ(key(*k, 0, 0).text(), u"\u00E1");
    press(key(*k, 0, 0));
    press(key(*k, 0, 1));
    // The mapped character is typed as well as shown, while b, which has no entry in the map,
    // passes unchanged.
    EXPECT_EQ(edit->text(), u"\u00E1b");
    // The language table is shared and outlives the test, so it is put back for the tests that
    // follow.
    resetLanguageTable();
}

TEST_F(VirtualKeyboardTest, KeyboardFileMustExist) {
    // The failure comes from opening the resource, before a keyboard is involved.
    EXPECT_FATAL(openResource("VKbd\\None.txt"), "Resource not found: VKbd\\None.txt");
}

} // namespace
