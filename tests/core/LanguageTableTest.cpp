// Language files: entries, contexts, the character map, their errors and the settings update.
#include "engine/core/LanguageTable.h"

#include <gtest/gtest.h>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// UTF-16 little-endian bytes with the signature.
std::string utf16File(const std::u16string& text, bool signature = true) {
    std::string out;
    // Leaving the signature out makes a file that the loader must refuse.
    for (char16_t u : (signature ? u"\uFEFF" : u"") + text) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Gives every test an empty registry and language table and a settings file in which each language
// section names its own folder. English.lng.txt is therefore found in Eng and Deutsch.lng.txt in
// De.
class Languages : public ::testing::Test {
protected:
    Languages() {
        // Registry and table are global and outlast a test, so they are reset before the settings
        // are loaded and once more in the destructor. m_root is already constructed when this body
        // runs.
        resetResourceRegistry();
        resetLanguageTable();
        setAppFolder(u"\\");
        m_root.put("Orvane.CFG", "dir=Data\r\n[English]\r\ndir=Eng\r\n[Deutsch]\r\ndir=De\r\n");
        loadCfg(u"\\Orvane.CFG");
    }
    ~Languages() override {
        resetResourceRegistry();
        resetLanguageTable();
        setAppFolder(u"");
    }
    // Overwrites the English file and loads it again, so a second call within a test replaces the
    // entries of the first.
    void loadText(const std::u16string& text) {
        m_root.put("Eng/English.lng.txt", utf16File(text));
        loadLanguage("English.lng.txt");
    }

    TempDeviceRoot m_root;
};

TEST_F(Languages, EntriesAndTheirTexts) {
    // Lines before the first key belong to the empty key, blank lines and comments are dropped,
    // and a repeated key takes the later text. A key runs to the last bracket of its line, so
    // "[a]b]" is a]b, or to the line's end when no bracket closes it. A key without text
    // translates to itself, just as a missing one does.
    loadText(u"before any key\n"
             u"; a comment\n"
             u"[Start]\nNew game\n"
             u"[Two]\nfirst line\n\nsecond line\n"
             u"[NoText]\n[Next]\nnext text\n"
             u"[Dup]\nold\n[Dup]\nnew\n"
             u"[Open|menu]\nOpen the menu\n[Open]\nOpen it\n"
             u"[a]b] ignored\nbracket\n"
             u"[Unclosed\nrest of line\n"
             u"[\u00C9t\u00E9]\nsummer\n"
             u"[Last]\n;comment only\n");
    struct Case {
        // Keys are narrow, one byte for each character, so the accented key from the file is
        // looked up with the bytes C9 and E9.
        const char* key;
        const char16_t* text;
    } cases[] = {
        {"", u"before any key"},  {"Start", u"New game"}, {"Two", u"first line\nsecond line"},
        {"NoText", u"NoText"},    {"Next", u"next text"}, {"Dup", u"new"},
        {"Open", u"Open it"},     {"a]b", u"bracket"},    {"Unclosed", u"rest of line"},
        {"\xC9t\xE9", u"summer"}, {"Last", u"Last"},      {"Missing", u"Missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translate(c.key), c.text) << c.key;
    // A context selects the entry written with a bar. Without such an entry the plain key is used,
    // and without that the key itself comes back, its context left off.
    EXPECT_EQ(translate("Open", "menu"), u"Open the menu");
    EXPECT_EQ(translate("Open", "other"), u"Open it");
    EXPECT_EQ(translate("Gone", "menu"), u"Gone");
    EXPECT_EQ(currentLanguageName(), "English");
    EXPECT_EQ(currentLanguageFile(), "English.lng.txt");
}

// The second text also ends without a line break, and its last entry must still be complete.
TEST_F(Languages, LineEndsDoNotMatter) {
    loadText(u"[K]\r\nline one\r\nline two\r\n[L]\r\nx\r\n");
    WideString crlf = translate("K");
    loadText(u"[K]\nline one\nline two\n[L]\nx");
    EXPECT_EQ(translate("K"), crlf);
    EXPECT_EQ(crlf, u"line one\nline two");
    EXPECT_EQ(translate("L"), u"x");
}

TEST_F(Languages, CharacterMapFromTheHeader) {
    // Of the leading starred lines the first is skipped, the second lists characters and the third
    // their replacements: a becomes x and b becomes y, so "abc" reads "xyc". A fourth one is
    // ordinary text again.
    loadText(u"*ignored\n*ab\n*xy\n*nothing here\n[K]\nabc\n");
    EXPECT_EQ(translate("K"), u"xyc");
    EXPECT_EQ(translate(""), u"*nothing here");
    WideString text = u"banana";
    // mapCharacters() applies the map of the loaded file in place to any text.
    mapCharacters(text);
    EXPECT_EQ(text, u"yxnxnx");

    // Without a third header line the previous map stays.
    loadText(u"*only one\n[K]\nab\n");
    EXPECT_EQ(translate("K"), u"xy");
    // Runs of different lengths leave an empty map.
    loadText(u"*\n*abc\n*xy\n[K]\nab\n");
    EXPECT_EQ(translate("K"), u"ab");
    // A later duplicate source character wins.
    loadText(u"*\n*aa\n*12\n[K]\na\n");
    EXPECT_EQ(translate("K"), u"2");
}

TEST_F(Languages, LoadingSelectsTheChainAndSavesTheSetting) {
    m_root.put("De/Deutsch.lng.txt", utf16File(u"[Start]\nNeues Spiel\n"));
    m_root.put("Eng/English.lng.txt", utf16File(u"[Start]\nNew game\n"));
    loadLanguage("Deutsch.lng.txt");
    EXPECT_EQ(translate("Start"), u"Neues Spiel");
    EXPECT_EQ(getSetting("CurLanguage", ""), "Deutsch");
    // The choice must reach the settings file itself, not just the settings in memory.
    EXPECT_NE(m_root.get("Orvane.CFG").find("CurLanguage=Deutsch\r\n"), std::string::npos);
    EXPECT_EQ(currentLanguageName(), "Deutsch");
    // A language without a section of its own finds only common resources.
    m_root.put("De/Francais.lng.txt", utf16File(u"[Start]\nNouveau\n"));
    // The file exists, but in De, which belongs to the Deutsch section and is not searched for
    // this language.
    EXPECT_FATAL(loadLanguage("Francais.lng.txt"), "Resource not found: Francais.lng.txt");
    EXPECT_EQ(translate("Start"), u"Start") << "the table is cleared before the file is read";
}

TEST_F(Languages, Errors) {
    struct Case {
        // Held as std::string because UTF-16 text is full of zero bytes, at which a C string would
        // stop.
        std::string bytes;
        const char* fatal;
    } cases[] = {
        {"", "Expected Unicode text in <English.lng.txt>"},
        {"\xFF", "Expected Unicode text in <English.lng.txt>"},
        {utf16File(u"[K]\nx", false), "Expected Unicode text in <English.lng.txt>"},
        {utf16File(u"[K]\nx\n[]\ny"), "Empty identifier in English.lng.txt"},
        {utf16File(u"[\n"), "Empty identifier in English.lng.txt"},
    };
    for (const Case& c : cases) {
        m_root.put("Eng/English.lng.txt", c.bytes);
        EXPECT_FATAL(loadLanguage("English.lng.txt"), c.fatal);
    }
}

TEST_F(Languages, OddTrailingByteEndsTheText) {
    // Half a unit is left over after the text, and it must be dropped instead of becoming a
    // character.
    m_root.put("Eng/English.lng.txt", utf16File(u"[K]\nab") + "c");
    loadLanguage("English.lng.txt");
    EXPECT_EQ(translate("K"), u"ab");
    ReadBuffer b = bufferFromText("A");
    // The lone byte is used up although the answer is 0, so a loop that reads until atEnd()
    // finishes.
    EXPECT_EQ(readWideUnit(b), 0);
    EXPECT_TRUE(b.atEnd());
}

} // namespace
