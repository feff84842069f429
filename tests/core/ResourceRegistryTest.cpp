// Resource chains, the settings file and its safe rewrite, saved-game paths and file services.
#include "engine/core/ResourceRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/ReadBuffer.h"
#include "platform/Time.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::TempDeviceRoot;

// Exercises the resource registry from settings text to found content, then the saving of settings
// and games, against a temporary device root. The fixture resets the global registry around each
// test; load() writes a settings file and parses it, which builds the source chains that the
// lookups then walk. Saved games follow a fixed path of createSaveFile, write, close,
// commitSaveFile and deleteSaveBackup, with recoverSaveFiles cleaning up when that path was cut
// short. Hooks in the registry stand in for the file moves, so that a test can make a chosen one
// fail.
std::string content(const CountedRef<Stream>& s) {
    if (!s)
        return "<none>";
    ReadBuffer b = readWholeStream(s);
    return std::string(b.data(), b.size());
}

// Writes the low byte first: 0x12345678 comes out as 78 56 34 12.
void putWord(std::string& out, std::uint32_t w) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(w >> (8 * i));
}

// A plain package with one entry per (name, data) pair.
std::string package(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string directory, data;
    // Directory entries hold absolute data offsets, so the directory's length has to be known
    // before an entry is written. The header is five words, 20 bytes; each entry adds 12 bytes and
    // its name rounded up to a multiple of 4. For C.TXT and only.txt that is 20 + 20 + 20, so the
    // data starts at 60, and the second entry's at 68 after the 8 bytes of the first.
    std::uint32_t dataStart = 20;
    for (const auto& e : entries)
        dataStart += 12 + static_cast<std::uint32_t>((e.first.size() + 3) & ~size_t(3));
    for (const auto& [name, bytes] : entries) {
        putWord(directory, dataStart + static_cast<std::uint32_t>(data.size()));
        putWord(directory, static_cast<std::uint32_t>(bytes.size()));
        putWord(directory, static_cast<std::uint32_t>(name.size()));
        std::string padded = name;
        padded.resize((name.size() + 3) & ~size_t(3), '\0');
        directory += padded;
        data += bytes;
    }
    std::string out;
    putWord(out, 0);
    putWord(out, dataStart + static_cast<std::uint32_t>(data.size()));
    putWord(out, static_cast<std::uint32_t>(entries.size()));
    putWord(out, 20);
    putWord(out, 0);
    return out + directory + data;
}

class Resources : public ::testing::Test {
protected:
    Resources() {
        resetResourceRegistry();
        setAppFolder(u"\\");
    }
    // m_root is destroyed after this body has run, so the registry is reset while the folder its
    // sources name still exists.
    ~Resources() override {
        resetResourceRegistry();
        setAppFolder(u"");
    }
    void load(const std::string& cfg) {
        m_root.put("Orvane.CFG", cfg);
        loadCfg(u"\\Orvane.CFG");
    }

    TempDeviceRoot m_root;
};

// Keys match exactly, case and trailing space included: the precise word dir names a source, while
// Dir and "dir " are ordinary settings. The first equals sign splits the line, so Key holds a=b,
// and text after a section's closing bracket is ignored. A setting inside a language section is
// still found by its key alone, and the last of two equal keys wins.
TEST_F(Resources, SettingsLinesAndSections) {
    load("ScrWidth=240\r\n"
         "ScrWidth =300\r\n"
         "Dir=x\r\n"
         "dir =y\r\n"
         "a line without an equals sign\r\n"
         "\r\n"
         "Key=a=b\r\n"
         "Empty=\r\n"
         "[English] trailing text\r\n"
         "CurLanguage=English\r\n"
         "[German]\n"
         "Twice=1\n"
         "Twice=2\n");
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"ScrWidth", "240"}, {"ScrWidth ", "300"},       {"Dir", "x"},  {"dir ", "y"}, {"Key", "a=b"},
        {"Empty", ""},       {"CurLanguage", "English"}, {"Twice", "2"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(hasSetting(c.key)) << c.key;
        EXPECT_EQ(getSetting(c.key, "default"), c.value) << c.key;
    }
    EXPECT_FALSE(hasSetting("dir"));
    EXPECT_FALSE(hasSetting("a line without an equals sign"));
    ASSERT_EQ(languageCount(), 2);
    EXPECT_EQ(languageName(0), "English");
    EXPECT_EQ(languageName(1), "German");
    // A missing key takes its default and keeps it.
    EXPECT_FALSE(hasSetting("Renderer"));
    EXPECT_EQ(getSetting("Renderer", "GDI"), "GDI");
    EXPECT_EQ(getSetting("Renderer", "other"), "GDI");
}

TEST_F(Resources, SettingsFileErrors) {
    // Nothing has been put in the root yet, so this load has no file to open.
    EXPECT_FATAL(loadCfg(u"\\Orvane.CFG"), "Open error in \\Orvane.CFG");
    EXPECT_FATAL(load("a=1\n[Broken\n"), "Invalid CFG line: [Broken");
}

// The selected language's chain is asked first, then the common one; within a chain the source
// added last wins. So b.txt comes from Later, c.txt from the package listed after both folders,
// and with English selected a.txt comes from Eng while b.txt falls through to Later. An empty or
// unknown language leaves just the common chain. Package names match without regard to case, as
// C.TXT against c.txt shows.
TEST_F(Resources, ChainsLanguageFirstAndLaterSourcesShadow) {
    m_root.put("Common/a.txt", "common a");
    m_root.put("Common/b.txt", "common b");
    m_root.put("Common/c.txt", "common c");
    m_root.put("Later/b.txt", "later b");
    m_root.put("Eng/a.txt", "english a");
    m_root.put("Eng/English.lng.txt", "text");
    m_root.put("Pack.pak", package({{"C.TXT", "packed c"}, {"only.txt", "packed only"}}));
    load("dir=Common\r\ndir=Later\r\npackage=Pack.pak\r\n[English]\r\ndir=Eng\r\n[German]\r\ndir=Common\r\n");
    struct Case {
        const char* language;
        const char* name;
        const char* found;
    } cases[] = {
        {"", "a.txt", "common a"},       {"", "b.txt", "later b"},          {"", "c.txt", "packed c"},
        {"", "ONLY.TXT", "packed only"}, {"English", "a.txt", "english a"}, {"English", "b.txt", "later b"},
        {"Nope", "a.txt", "common a"},   {"", "missing.txt", "<none>"},     {"", "A.TXT", "common a"},
    };
    for (const Case& c : cases) {
        selectLanguage(c.language);
        EXPECT_EQ(content(findResource(c.name)), c.found) << c.language << " " << c.name;
        EXPECT_EQ(resourceExists(c.name), std::string(c.found) != "<none>");
    }
    EXPECT_FATAL(openResource("missing.txt"), "Resource not found: missing.txt");
    EXPECT_TRUE(languageHasText(0));
    EXPECT_FALSE(languageHasText(1));
}

// secret.txt really lies one level above Common, and Sub\x.txt inside it, so a false result comes
// from the name being refused and not from an absent file. Wildcards, a drive, a leading separator
// and an empty name are refused as well.
TEST_F(Resources, NamesThatLeaveTheirFolderAreNotFound) {
    m_root.put("Common/Sub/x.txt", "x");
    m_root.put("secret.txt", "secret");
    load("dir=Common\n");
    for (const char* name :
         {"..\\secret.txt", "Sub\\..\\..\\secret.txt", "\\secret.txt", "/secret.txt", "Sub/../../secret.txt",
          "..", "Sub\\*.txt", "Sub\\?.txt", "C:\\secret.txt", ""}) {
        EXPECT_FALSE(resourceExists(name)) << name;
    }
    EXPECT_TRUE(resourceExists("Sub\\x.txt"));
    EXPECT_TRUE(resourceExists("Sub/./x.txt"));
    EXPECT_FALSE(resourceExists("Sub\\..x\\..\\x.txt")) << "a '..' component anywhere";
}

TEST_F(Resources, SourcesAddedAndRemovedByName) {
    m_root.put("OVMRG/map.ini", "generated");
    m_root.put("Extra.pak", package({{"map.ini", "from package"}}));
    load("[English]\n");
    EXPECT_FALSE(resourceExists("map.ini"));
    addResourceSource("", "OVMRG", SourceKind::Folder);
    addResourceSource("", "OVMRG", SourceKind::Folder);
    EXPECT_EQ(resourceRegistry().commonChain->sourceCount(), 1u) << "a source of the same name is replaced";
    EXPECT_EQ(content(openResource("map.ini")), "generated");
    // A language's chain precedes the common one, so the package hides the folder's map.ini until
    // it is removed.
    addResourceSource("English", "Extra.pak", SourceKind::Package);
    selectLanguage("English");
    EXPECT_EQ(content(openResource("map.ini")), "from package");
    removeResourceSource("English", "Extra.pak");
    EXPECT_EQ(content(openResource("map.ini")), "generated");
    removeResourceSource("", "OVMRG");
    EXPECT_FALSE(resourceExists("map.ini"));
    addResourceSource("Unknown", "OVMRG", SourceKind::Folder);
    removeResourceSource("Unknown", "OVMRG");
    EXPECT_FALSE(resourceExists("map.ini"));
}

TEST_F(Resources, PackagesOpenThroughTheInstalledOpener) {
    struct RecordingOpener : FileOpener {
        std::vector<std::string> calls;
        CountedRef<Stream> open(const WideString& path, char mode, const NarrowString& description) override {
            calls.push_back(toNarrow(path) + " " + mode + " " + description);
            // The returned reference takes its own count from the raw pointer before the temporary
            // holder is destroyed, so the stream survives the return.
            return openFileStream(toNarrow(path), mode).get();
        }
    } opener;
    m_root.put("P.pak", package({}));
    FileOpener* previous = currentFileOpener();
    setFileOpener(&opener);
    load("package=P.pak\n");
    // The installed opener is a plain pointer to a local object, so the previous one goes back
    // before the test ends.
    setFileOpener(previous);
    EXPECT_EQ(opener.calls, std::vector<std::string>{"\\P.pak r Package"});
}

// A changed value goes into the last line with its key, because loading keeps the last one:
// Twice=old stays and Twice=loaded becomes Twice=changed. Had the first been rewritten, a reload
// would give back loaded. Lines with similar keys, comments and source lines pass through
// unchanged. Keys without a line are appended in key order, so Added precedes Animation though it
// was set later.
TEST_F(Resources, SavingSettingsKeepsTheFileAndItsOrder) {
    load("; comment line\r\n"
         "ScrWidth=240\r\n"
         "ScrWidthX=1\r\n"
         "ScrWidth =300\r\n"
         "Twice=old\r\n"
         "dir=Img\r\n"
         "[English]\r\n"
         "dir=Eng\r\n"
         "Twice=loaded\r\n");
    setSetting("ScrWidth", "320");
    setSetting("Twice", "changed");
    getSetting("Animation", "ON");
    setSetting("Added", "new value");
    saveSettings();
    EXPECT_EQ(m_root.get("Orvane.CFG"), "; comment line\r\n"
                                        "ScrWidth=320\r\n"
                                        "ScrWidthX=1\r\n"
                                        "ScrWidth =300\r\n"
                                        "Twice=old\r\n"
                                        "dir=Img\r\n"
                                        "[English]\r\n"
                                        "dir=Eng\r\n"
                                        "Twice=changed\r\n"
                                        "Added=new value\r\n"
                                        "Animation=ON\r\n");
    EXPECT_FALSE(m_root.has("Orvane.CFG.tmp"));
    // Loading the saved file gives the changed values back.
    loadCfg(u"\\Orvane.CFG");
    EXPECT_EQ(getSetting("Twice", ""), "changed");
    EXPECT_EQ(getSetting("ScrWidth", ""), "320");
}

TEST_F(Resources, AFailedRewriteLeavesTheOldSettingsFile) {
    const std::string original = "CurLanguage=English\nFlipScreen=OFF\n";
    load(original);
    setSetting("FlipScreen", "ON");
    struct Crash {};
    // The throw stands for the program stopping at the moment the old file would be replaced.
    resourceRegistry().replaceSettingsFile = [](const WideString&, const WideString&) -> bool {
        throw Crash{};
    };
    EXPECT_THROW(saveSettings(), Crash);
    EXPECT_EQ(m_root.get("Orvane.CFG"), original);
    resourceRegistry().replaceSettingsFile = [](const WideString&, const WideString&) { return false; };
    EXPECT_FATAL(saveSettings(), "Write error in \\Orvane.CFG");
    EXPECT_EQ(m_root.get("Orvane.CFG"), original);
    resourceRegistry().replaceSettingsFile = nullptr;
    // The changed value outlived both failures in memory, so this save writes it; the line ends
    // become \r\n.
    saveSettings();
    EXPECT_EQ(m_root.get("Orvane.CFG"), "CurLanguage=English\r\nFlipScreen=ON\r\n");
}

// Writes `text` as the save `name` the way a game is saved: the temporary file, then its move in place.
void writeSave(const NarrowString& name, const std::string& text) {
    // createSaveFile makes the stream and open() the file; close() comes before the commit so that
    // no handle is on the file being moved.
    CountedRef<Stream> save = createSaveFile(name);
    save->open();
    save->write(text.data(), static_cast<std::uint32_t>(text.size()));
    save->close();
    commitSaveFile(name);
}

TEST_F(Resources, SaveFilesGoThroughATemporaryFileAndABackup) {
    EXPECT_EQ(toNarrow(savePath("3")), "\\3.sav");
    EXPECT_EQ(toNarrow(saveTemporaryPath("3")), "\\3.sav.tmp");
    EXPECT_EQ(toNarrow(saveBackupPath("3")), "\\3.sav.bak");

    m_root.put("1.sav", "game");
    m_root.put("1.sav.bak", "old backup");
    CountedRef<Stream> save = createSaveFile("1");
    EXPECT_FALSE(m_root.has("1.sav.tmp")) << "created only when opened";
    save->open();
    save->write("new", 3);
    save->close();
    EXPECT_EQ(m_root.get("1.sav"), "game") << "untouched while the new game is written";
    // The commit moves 1.sav to 1.sav.bak and then 1.sav.tmp to 1.sav, so a whole game is on disk
    // between the two moves.
    commitSaveFile("1");
    EXPECT_EQ(m_root.get("1.sav"), "new");
    EXPECT_EQ(m_root.get("1.sav.bak"), "game") << "the older backup gave way";
    EXPECT_FALSE(m_root.has("1.sav.tmp"));
    deleteSaveBackup("1");
    EXPECT_FALSE(m_root.has("1.sav.bak"));
    deleteSaveBackup("1"); // no backup: nothing happens

    writeSave("5", "first"); // nothing to back up
    EXPECT_EQ(m_root.get("5.sav"), "first");
    EXPECT_FALSE(m_root.has("5.sav.bak"));
}

// A backup reserves its number because recovery may turn it back into a save; a temporary file
// does not, as recovery deletes it. With 1.sav, 2.sav.bak and 3.sav.tmp the answer is therefore 3.
// Case is ignored.
TEST_F(Resources, FirstFreeSaveNameSkipsSavesAndBackups) {
    struct Case {
        std::vector<std::string> files;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "1"},
        {{"1.sav", "2.sav", "4.sav"}, "3"},
        {{"1.sav", "2.sav.bak", "3.sav.tmp"}, "3"},
        {{"1.SAV", "2.sav.BAK"}, "3"},
        {{"1.sav.tmp"}, "1"},
    };
    for (const Case& c : cases) {
        TempDeviceRoot root;
        for (const std::string& file : c.files)
            root.put(file, "x");
        EXPECT_EQ(firstFreeSaveName(), c.expected) << c.files.size() << " files";
    }
}

// A backup is renamed back only when its save is absent. The temporary file is dropped even where
// it may be newer, since its presence does not show that it was written to the end. notes.bak does
// not have a save's name and stays.
TEST_F(Resources, RecoveryRestoresALoneBackupAndDropsTemporaryFiles) {
    m_root.put("1.sav.bak", "old 1"); // killed after the save stepped aside
    m_root.put("1.sav.tmp", "new 1");
    m_root.put("2.sav", "new 2"); // killed before the backup was deleted
    m_root.put("2.sav.bak", "old 2");
    m_root.put("3.sav.tmp", "half"); // killed while writing the first save
    m_root.put("notes.bak", "other");
    recoverSaveFiles();
    EXPECT_EQ(m_root.get("1.sav"), "old 1");
    EXPECT_FALSE(m_root.has("1.sav.bak"));
    EXPECT_EQ(m_root.get("2.sav"), "new 2");
    EXPECT_EQ(m_root.get("2.sav.bak"), "old 2") << "a save with its backup is whole";
    EXPECT_FALSE(m_root.has("1.sav.tmp"));
    EXPECT_FALSE(m_root.has("3.sav.tmp"));
    EXPECT_FALSE(m_root.has("3.sav"));
    EXPECT_EQ(m_root.get("notes.bak"), "other");

    deleteSave("2");
    EXPECT_FALSE(m_root.has("2.sav"));
    EXPECT_FALSE(m_root.has("2.sav.bak")) << "else the erased game would come back";
}

// The moves of a save in place fail one at a time; every state left behind recovers to one whole game.
TEST_F(Resources, AFailedMoveIsFatalAndRecoversToAWholeGame) {
    struct Case {
        int failingRename; // 1: the save to its backup, 2: the temporary file to the save
        std::string fatal;
        std::string recovered;
    };
    const Case cases[] = {
        {1, "Write error in \\1.sav.bak", "old"},
        {2, "Write error in \\1.sav", "old"},
        {0, "", "new"},
    };
    static int renames;
    static int failing;
    resourceRegistry().saveFileCalls.rename = [](const WideString& from, const WideString& to) {
        // The count goes up with each call and equals failing at most once, so later renames go
        // through; 0 is never reached and lets them all succeed. A failing call skips renameFile
        // and leaves both files where they were.
        return ++renames != failing && renameFile(from, to);
    };
    for (const Case& c : cases) {
        m_root.put("1.sav", "old");
        renames = 0;
        failing = c.failingRename;
        auto fatal = testing_support::catchFatal([] { writeSave("1", "new"); });
        EXPECT_EQ(fatal.value_or(""), c.fatal);
        // After a failed first move 1.sav is still there; after a failed second one only its
        // backup is, and recovery puts it back.
        recoverSaveFiles();
        EXPECT_EQ(m_root.get("1.sav"), c.recovered) << "rename " << c.failingRename;
        EXPECT_FALSE(m_root.has("1.sav.tmp"));
        deleteSaveBackup("1");
    }
    resourceRegistry().saveFileCalls.rename = nullptr;
}

TEST_F(Resources, FileServices) {
    m_root.put("a.txt", "a");
    m_root.put("sub/.hidden", "h");
    m_root.put("sub/1.sav", "");
    m_root.put("sub/2.sav", "");
    EXPECT_TRUE(fileExists(u"\\A.TXT"));
    EXPECT_FALSE(fileExists(u"\\b.txt"));
    EXPECT_TRUE(renameFile(u"\\a.txt", u"\\b.txt"));
    EXPECT_FALSE(renameFile(u"\\b.txt", u"\\sub\\1.sav"));
    EXPECT_TRUE(deleteFile(u"\\b.txt"));
    EXPECT_FALSE(deleteFile(u"\\b.txt"));
    createDirectory(u"\\NewDir");
    createDirectory(u"\\NewDir");
    EXPECT_TRUE(fileExists(u"\\newdir"));

    std::vector<std::string> names;
    FolderIterator it;
    // The iterator passes over .hidden although it lies in the same folder.
    for (it.open(u"\\sub\\*"); it.valid(); it.next())
        names.push_back(toNarrow(it.name()));
    EXPECT_EQ(names, (std::vector<std::string>{"1.sav", "2.sav"}));
    it.open(u"\\sub\\*.sav");
    EXPECT_TRUE(it.valid());
    it.free(); // stopped early: the search is closed all the same
    EXPECT_FALSE(it.valid());
    it.open(u"\\none\\*");
    EXPECT_FALSE(it.valid());

    platform::resetClock();
    DateTime now = getLocalDateTime();
    EXPECT_EQ(compareDateTime(now, {2004, 2, 2, 9, 5, 0, 0}), 0) << toNarrow(formatDateTime(now));
}

} // namespace
