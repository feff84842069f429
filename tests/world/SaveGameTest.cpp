// Saved games as files: names and backups, the header and information entries, the packed block, the
// moves that put a save in place, listing, and files damaged in their header or data block.
#include "game/world/SaveGame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Compression.h"
#include "engine/core/FileServices.h"
#include "engine/core/FileStream.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/MemoryStream.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/FontRegistry.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/MainHero.h"
#include "game/world/SaveFile.h"
#include "game/world/SavedGame.h"
#include "game/world/TimeSystem.h"
#include "platform/Time.h"
#include "tests/support/FatalCatcher.h"
#include "tests/support/TempFolder.h"
#include "tests/world/SaveBytes.h"
#include "tests/world/TestMapObjs.h"
#include "tests/world/WorldFixture.h"

namespace {

using namespace save_bytes;
using testing_support::TempDeviceRoot;

// Reads a file of the machine running the tests, byte for byte. A missing file gives an empty
// string, not an error.
std::string hostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Without the variable the tests look in the current folder.
std::string binaryDir() {
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    return binary ? binary : ".";
}

// Reads from the start whatever the position was, and leaves the stream at its end.
std::string streamBytes(MemoryStream& stream) {
    std::string bytes(stream.size(), '\0');
    stream.seek(0);
    stream.read(bytes.data(), stream.size());
    return bytes;
}

// The game in play as its chunks: what a refused load must leave unchanged.
std::string liveGame() {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    // Uses the same chunks a save packs, so the result can be compared with a file's unpacked data
    // as well as with an earlier snapshot.
    writeGameChunks(*stream);
    return streamBytes(*stream);
}

// A game of two continents, the first with an object of a kind with a field of its own.
class SaveGameTest : public WorldTest {
protected:
    // The clock and the save name are shared by the whole program. The clock is set back so that
    // the time in a header can be foretold, the name so that the first save starts without one.
    SaveGameTest() {
        platform::resetClock();
        resetSaveName();
    }
    void SetUp() override {
        // One cell of A differs from the rest, so a load that restores the ground of a plain
        // continent wrongly can be told from one that reads the grid.
        putTerrain("A.ovmap", gridFile(3, {{{2, 2}, 0}}));
        putTerrain("B.ovmap", gridFile(0));
        loadConfig("Rules { StepsPerDay = 3 DaysPerWeek = 7 }\nMaps {\n" + continentText("A", 0) +
                   continentText("B", 1) + "}\n");
        World::instance().load();
        CountedRef<FieldTestObj> chest = makeRef<FieldTestObj>();
        chest->setPosition({5, 6});
        chest->gold = 70;
        World::instance().location(0)->addObject(chest);
        MainHero& hero = MainHero::instance();
        // The hero is one shared object, so a fresh value is assigned to clear what an earlier
        // test left in him.
        hero = MainHero();
        hero.setClassName("Knight");
        hero.setName(u"Aldric");
        hero.setDifficulty(1);
        hero.parseArmy("Archers:4,Peasants:20");
        hero.addGold(1234);
        hero.moveToContinent(1, {40, 41});
        TimeSystem& time = TimeSystem::instance();
        time = TimeSystem();
        // A new time system has to read the rules again from the configuration loaded above.
        time.loadRules();
        time.setDaysLeft(123);
        // One step of the three in a day: the count of steps becomes 1 and the 123 days stay.
        time.countStep(false);
        time.addTimeStop(2);
    }
    // Puts the shared objects back, so that this game does not go on in the next test.
    ~SaveGameTest() override {
        TimeSystem::instance() = TimeSystem();
        MainHero::instance() = MainHero();
        resetSaveName();
    }

    // Saves the game in play as `name` and returns the file's bytes.
    std::string save(const NarrowString& name) {
        // With a name set beforehand, the save goes to that file and does not look for a free
        // number.
        CurrentSaveName::set(name);
        saveGame();
        return m_root.get(name + ".sav");
    }
};

TEST_F(SaveGameTest, ANewGameTakesTheFirstFreeNameAndKeepsIt) {
    m_root.put("1.sav", "one");
    m_root.put("3.sav", "three");
    saveGame();
    // 1 and 3 are taken, so the gap between them is used, not the number after the highest.
    EXPECT_EQ(CurrentSaveName::get(), "2");
    const std::string first = m_root.get("2.sav");
    EXPECT_FALSE(first.empty());
    // The header stores the time in hours and minutes, so the clock has to move by a whole minute
    // for the second file to differ.
    platform::advanceClock(60 * 1000);
    saveGame();
    EXPECT_EQ(CurrentSaveName::get(), "2") << "the same file again";
    EXPECT_NE(m_root.get("2.sav"), first) << "with the new time of saving";
    // The backup and the temporary file exist only while a save is under way; a finished one
    // leaves neither.
    EXPECT_FALSE(m_root.has("2.sav.bak"));
    EXPECT_FALSE(m_root.has("2.sav.tmp"));
    EXPECT_EQ(m_root.get("1.sav"), "one");

    resetSaveName();
    // Without a current name the search starts again. 1, 2 and 3 are now taken, which gives 4.
    saveGame();
    EXPECT_EQ(CurrentSaveName::get(), "4") << "a new game never replaces the last one's file";
}

TEST_F(SaveGameTest, TheHeaderLanguageAndInformationEntries) {
    const std::string file = save("7");
    ASSERT_GE(file.size(), 48u);
    // The length is passed because the text contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(file.substr(0, 12), std::string("OVSave\0\0\0\0\0\0", 12));
    EXPECT_EQ(word(file, kVersion), 1u);
    EXPECT_EQ(word(file, kFileSize), file.size());
    EXPECT_EQ(word(file, kFlags), 1u);
    // The virtual clock's 3 March 2004, 9:05.
    EXPECT_EQ(word(file, kDate), 2004u << 16 | 2u << 8 | 2u);
    // The hour stands in the second byte and the minute in the lowest.
    EXPECT_EQ(word(file, kTime), 9u << 8 | 5u);
    const std::string language = ".lng.txt"; // no language loaded
    // The name has 8 characters, and its length is stored in two bytes, low byte first.
    EXPECT_EQ(file.substr(48, 2 + language.size()), std::string("\x08\x00", 2) + language);
    // 48 bytes of header, 2 of length and 8 of name put the information at 58. The checks after it
    // show that information, data and the end of the file follow each other without gaps.
    EXPECT_EQ(word(file, kInfoOffset), 48 + 2 + language.size());
    EXPECT_EQ(word(file, kDataOffset), word(file, kInfoOffset) + word(file, kInfoSize));
    EXPECT_EQ(word(file, kDataOffset) + word(file, kDataSize), file.size());

    // "Class" has an odd length: a zero byte follows before the value.
    const size_t info = word(file, kInfoOffset);
    // The search starts at the information block, so the same letters earlier in the file cannot
    // be found by mistake.
    const size_t classEntry = file.find("Class", info);
    ASSERT_NE(classEntry, std::string::npos);
    EXPECT_EQ(file[classEntry + 5], '\0');

    CountedRef<MemoryStream> stream = MemoryStream::create();
    stream->write(file.data(), std::uint32_t(file.size()));
    stream->seek(0);
    SaveFileHeader header = readSaveHeader(*stream);
    EXPECT_TRUE(header.signatureMatches);
    EXPECT_EQ(header.savedAt().hour, 9);
    // Days count from 0, so the 3rd is stored as 2.
    EXPECT_EQ(header.savedAt().day, 2);
    std::vector<NarrowString> keys;
    // The header comes first because it says where the information block lies.
    for (const SaveInfoEntry& entry : readSaveInfo(*stream, header))
        keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<NarrowString>{"Name", "Class", "Difficulty", "Days Left"}));
}

TEST_F(SaveGameTest, TheDataBlockIsTheGamesChunksPacked) {
    const std::string file = save("1");
    EXPECT_EQ(chunks(file), liveGame());
    // The data block starts with the length of the unpacked chunks, which the loader needs before
    // it unpacks them.
    EXPECT_EQ(word(file, word(file, kDataOffset)), liveGame().size());
}

TEST_F(SaveGameTest, SaveLoadAndSaveAgainGiveTheSameBytes) {
    const std::string first = save("1");
    // This reference keeps the old continent alive past the clear, so the new one cannot get the
    // same address and the comparison below means something.
    const CountedRef<Location> before = World::instance().location(0);
    // World, hero and time are emptied, so what is found after the load can only have come from
    // the file or the configuration.
    World::instance().clear();
    MainHero::instance() = MainHero();
    TimeSystem::instance() = TimeSystem();
    EXPECT_NO_FATAL(loadGame("1"));
    EXPECT_EQ(CurrentSaveName::get(), "1");
    ASSERT_EQ(World::instance().count(), 2);
    const CountedRef<Location> loaded = World::instance().location(0);
    EXPECT_NE(loaded, before) << "read into a new continent";
    EXPECT_EQ(loaded->id(), "A");
    ASSERT_EQ(loaded->objectCount(), 1);
    // The cast throws if the object came back as another kind.
    EXPECT_EQ(dynamic_cast<FieldTestObj&>(*loaded->object(0)).gold, 70);
    EXPECT_EQ(loaded->terrainKind({2, 2}), 0);
    const MainHero& hero = MainHero::instance();
    EXPECT_EQ(hero.name(), u"Aldric");
    EXPECT_EQ(hero.className(), "Knight");
    EXPECT_EQ(hero.gold(), 1234);
    EXPECT_EQ(hero.army()->toText(), "Archers:4,Peasants:20");
    EXPECT_EQ(hero.continent(), 1);
    EXPECT_EQ(hero.position(), (Point{40, 41}));
    const TimeSystem& time = TimeSystem::instance();
    EXPECT_EQ(time.daysLeft(), 123);
    EXPECT_EQ(time.stepsToday(), 1);
    EXPECT_EQ(time.timeStop(), 2);
    EXPECT_EQ(time.stepsPerDay(), 3) << "the rules come from the configuration";
    saveGame();
    // The file contains its time of saving, so equal bytes also depend on the clock standing still
    // between the two saves.
    EXPECT_EQ(m_root.get("1.sav"), first);
}

TEST_F(SaveGameTest, ListingRestoresLoneBackupsAndSkipsOtherNames) {
    m_root.put("1.sav", "a");
    m_root.put("2.sav.bak", "b"); // a save killed between its two moves
    m_root.put("2.sav.tmp", "b2");
    m_root.put("5.sav.tmp", "c"); // a first save killed while it was written
    m_root.put(".hidden.sav", "d");
    m_root.put("notes.txt", "e");
    m_root.put("old.sav.txt", "f");
    // Listing also repairs the folder: it moves a lone backup back to its proper name and removes
    // temporary files, as the checks on the files below show.
    NarrowString list = listSaveFiles();
    std::vector<NarrowString> names;
    // Splits the text at its line ends. The last name has no line end after it, so the search
    // result is cut to the length of the text. An empty list would give one empty name.
    for (size_t start = 0; start <= list.size();) {
        size_t end = std::min(list.find('\n', start), list.size());
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    // Sorted because the order of the listing is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<NarrowString>{"1", "2"}));
    // The backup wins over the unfinished "b2", which may have been cut off while it was written.
    EXPECT_EQ(m_root.get("2.sav"), "b");
    EXPECT_FALSE(m_root.has("2.sav.tmp"));
    EXPECT_FALSE(m_root.has("5.sav.tmp"));
}

// A stream that takes the first `room` bytes and then fails, as a full card would.
class FullCardStream : public MemoryStream {
public:
    // The file name is there for the report, which names the stream that failed.
    explicit FullCardStream(std::uint32_t room) : MemoryStream("\\1.sav.tmp"), m_room(room) {}
    void write(const void* source, std::uint32_t count) override {
        // Checked before any byte is stored. With room for 100 and 90 written, 10 more pass and 20
        // more are reported.
        if (tell() + count > m_room)
            onWriteError();
        MemoryStream::write(source, count);
    }

private:
    std::uint32_t m_room;
};

// Every step of a save fails in turn; the old save is still there, byte for byte, once the files are
// recovered, and the game in play is as it was.
TEST_F(SaveGameTest, AFailedSaveLeavesTheOldSaveByteIdentical) {
    const std::string old = save("1");
    // A later time gives a new save other bytes, so one that got through would not pass for the
    // old file.
    platform::advanceClock(60 * 1000);
    struct Case {
        const char* what;
        ResourceRegistry::SaveFileCalls calls;
        const char* fatal;
    };
    // Static, so the last row's lambda can use it without a capture.
    static int renames;
    // An empty call keeps the normal behaviour, so each row breaks one step. In the last row the
    // first rename really moves the old save to its backup, and the second, which would put the
    // new file in place, fails.
    const Case cases[] = {
        {"the card fills up",
         {[](const WideString&) -> CountedRef<Stream> { return makeRef<FullCardStream>(100); }},
         "Write error in \\1.sav.tmp"},
        {"the old save cannot step aside",
         {nullptr, [](const WideString&, const WideString&) { return false; }},
         "Write error in \\1.sav.bak"},
        {"the new save cannot take its place",
         {nullptr, [](const WideString& from,
                      const WideString& to) { return ++renames == 1 && renameFile(from, to); }},
         "Write error in \\1.sav"},
    };
    for (const Case& c : cases) {
        // Counts the renames of this row alone, since the last row depends on which one is the
        // first.
        renames = 0;
        resourceRegistry().saveFileCalls = c.calls;
        const std::string before = liveGame();
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(saveGame(), c.fatal);
        // The normal calls must be back before the listing, which itself needs a working rename to
        // restore the backup.
        resourceRegistry().saveFileCalls = {};
        listSaveFiles();
        EXPECT_EQ(m_root.get("1.sav"), old) << c.what;
        EXPECT_FALSE(m_root.has("1.sav.tmp")) << c.what;
        EXPECT_EQ(liveGame(), before) << c.what;
        EXPECT_EQ(CurrentSaveName::get(), "1");
    }
}

TEST_F(SaveGameTest, AnOldVersionAndUnpackedDataLoad) {
    std::string file = save("1");
    // Version 0 is accepted next to the current 1, and so is 0 in the header of the unpacked file
    // below, which is built from the same bytes.
    setWord(file, kVersion, 0);
    m_root.put("2.sav", file);
    EXPECT_NO_FATAL(loadGame("2"));
    // With the flag at 0 the block holds the chunks as they are, without the length word in front.
    m_root.put("3.sav", withDataBlock(file, chunks(file), 0));
    EXPECT_NO_FATAL(loadGame("3"));
    EXPECT_EQ(CurrentSaveName::get(), "3");
}

// A language file of one entry, as the build writes them: UTF-16 with its byte-order mark.
std::string languageFile(const std::u16string& title) {
    // The title serves as the language's name and as the translation of "Knight", so a single
    // lookup tells which file is loaded.
    const std::u16string text = u"\uFEFF*" + title + u"\n*\n*\n[Knight]\n" + title + u"\n";
    std::string bytes;
    // Each unit is written low byte first, whatever the byte order of the machine.
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

// The language a game was saved with comes back only when the settings have it with its text; the
// fonts are loaded again for it.
TEST_F(SaveGameTest, TheSavedLanguageComesBackWhenTheSettingsHaveIt) {
    // Three languages have a section, but the folder of Nordic holds no language text. Klingon
    // appears nowhere in the settings.
    m_root.put("Orvane.CFG", "dir=Common\r\n[English]\r\ndir=English\r\n[Deutsch]\r\ndir=Deutsch\r\n"
                             "[Nordic]\r\ndir=Nordic\r\n");
    m_root.put("English/English.lng.txt", languageFile(u"English"));
    m_root.put("Deutsch/Deutsch.lng.txt", languageFile(u"Deutsch"));
    m_root.put("Nordic/readme.txt", "no text yet");
    m_root.write("root/Common/Fonts/arial.fnm", hostFile(binaryDir() + "/device/Fonts/arial.fnm"));
    loadCfg(u"\\Orvane.CFG");
    registerFont("Default", "Fonts\\arial.fnm", FontRole::Default);
    loadLanguage("Deutsch.lng.txt");
    // Saved while Deutsch is loaded, so the header carries "Deutsch.lng.txt". The rows then
    // exchange that name and leave the game data as it is.
    const std::string deutsch = save("1");
    struct Case {
        std::string language;
        NarrowString expected;
    };
    const Case cases[] = {
        {"Deutsch.lng.txt", "Deutsch"},
        {"Klingon.lng.txt", "English"},
        {"Nordic.lng.txt", "English"},
        {"", "English"},
    };
    for (const Case& c : cases) {
        // Every row starts from English, so an expected "English" means that the load left the
        // language alone.
        loadLanguage("English.lng.txt");
        loadFonts();
        // Holding the old font keeps its address in use, so a font loaded again is sure to compare
        // as different.
        CountedRef<Font> englishFont = defaultFont();
        m_root.put("2.sav", withLanguage(deutsch, c.language));
        EXPECT_NO_FATAL(loadGame("2"));
        EXPECT_EQ(currentLanguageName(), c.expected) << c.language;
        EXPECT_EQ(getSetting("CurLanguage", ""), c.expected) << c.language;
        EXPECT_EQ(translate("Knight"), toWide(c.expected)) << c.language;
        EXPECT_EQ(defaultFont() != englishFont, c.expected != "English") << "fonts loaded again";
    }
    // The registered font belongs to this test's folder and must not be looked for by a later one.
    clearFontRegistry();
}

// Damage in the header and the data block. Each damaged file is refused with its report; the game in
// play, its save name and its language stay as they were.
TEST_F(SaveGameTest, DamagedFilesAreRefusedAndChangeNothing) {
    const std::string good = save("1");
    const std::string corrupt = "Invalid  format or save corrupted: ";
    const size_t data = word(good, kDataOffset);
    // Returns a copy with one word changed and the rest intact, sizes included, so one check has
    // to notice it.
    auto with = [&](size_t offset, std::uint32_t value) {
        std::string file = good;
        setWord(file, offset, value);
        return file;
    };
    std::string flipped = good;
    // Skips the length word and the first six bytes of the zlib stream, which puts the damage
    // behind the stream's two header bytes. The exchange of bits with a value other than 0 is
    // certain to change the byte.
    flipped[data + 4 + 6] = char(flipped[data + 4 + 6] ^ 0x5A);
    std::string longLanguage = good;
    // A length of 65535 in a file whose size still agrees with its header, so the size check
    // passes and the check on the name has to catch it.
    longLanguage[48] = char(0xFF);
    longLanguage[49] = char(0xFF);
    struct Case {
        const char* what;
        std::string file;
        std::string fatal;
    };
    // The rows follow the checks from the outside in. Where a block is replaced, the helpers fit
    // the header's sizes to it, so "abc" is refused as a block too short for its length word and
    // not for a wrong file size. The length word is tried one too high and one too low, because
    // unpacking must give exactly the promised number of bytes.
    const Case cases[] = {
        {"empty", "", corrupt + "File too short for its header"},
        {"cut in the header", good.substr(0, 30), corrupt + "File too short for its header"},
        {"cut after the header", good.substr(0, 48), corrupt + "File size differs from its header"},
        {"cut in the data", good.substr(0, good.size() - 3), corrupt + "File size differs from its header"},
        {"a byte more", good + "x", corrupt + "File size differs from its header"},
        {"no signature", "XX" + good.substr(2), corrupt + "Not a saved game"},
        {"a newer version", with(kVersion, 2), "Invalid object version 00000002: Game Save data"},
        {"information past the end", with(kInfoSize, 0xFFFFFFF0),
         corrupt + "Information block out of bounds"},
        {"data past the end", with(kDataOffset, std::uint32_t(good.size() - 1)),
         corrupt + "Data block out of bounds"},
        {"data size past the end", with(kDataSize, 0xFFFFFFFF), corrupt + "Data block out of bounds"},
        {"language past the end", good.substr(0, 48) + std::string("\xFF", 1),
         corrupt + "File size differs from its header"},
        {"language too long", longLanguage, corrupt + "Language name out of bounds"},
        {"data size below 4", withDataBlock(good, "abc"), corrupt + "Data block too short"},
        {"huge unpacked length", with(data, 0xFFFFFFFF), corrupt + "Unpacked data too large"},
        {"unpacked length one more", with(data, word(good, data) + 1), corrupt + "Damaged compressed data"},
        {"unpacked length one less", with(data, word(good, data) - 1), corrupt + "Damaged compressed data"},
        {"a flipped zlib byte", flipped, corrupt + "Damaged compressed data"},
        {"zlib stream cut", withDataBlock(good, good.substr(data, word(good, kDataSize) - 5)),
         corrupt + "Damaged compressed data"},
        {"no chunks", withChunks(good, ""), corrupt + "Expected tag LOCS"},
        {"a chunk more", withChunks(good, chunks(good) + chunks(good)),
         corrupt + "Unexpected data after the last chunk"},
    };
    // A known settings file on disk lets the loop see whether a refused load wrote a language into
    // it.
    m_root.put("Orvane.CFG", "CurLanguage=English\r\n");
    loadCfg(u"\\Orvane.CFG");
    for (const Case& c : cases) {
        m_root.put("bad.sav", c.file);
        // Taken anew for each row, so a change is reported under the row that caused it.
        const std::string before = liveGame();
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(loadGame("bad"), c.fatal);
        EXPECT_EQ(liveGame(), before) << c.what;
        EXPECT_EQ(CurrentSaveName::get(), "1") << c.what;
        EXPECT_EQ(m_root.get("Orvane.CFG"), "CurLanguage=English\r\n") << c.what;
    }
}

// The boat's record marks its owner: a flag byte, 1 for the hero's boat.
class TestBoat : public MapObj {
public:
    // The common part goes first and the flag after it; load reads them in the same order.
    void save(Stream& stream) override {
        MapObj::save(stream);
        // The comparison gives 0 or 1, which is the byte stored.
        const std::uint8_t mine = MainHero::instance().boat().get() == this;
        stream.write(&mine, 1);
    }
    void load(Stream& stream, int version, Location& continent) override {
        MapObj::load(stream, version, continent);
        std::uint8_t mine = 0;
        stream.read(&mine, 1);
        // The hero under load is still being built when the continents are read, so marking the
        // one in play would give him a boat from a file that may yet be refused.
        if (mine)
            heroUnderLoad().setBoat(CountedRef<MapObj>(this));
    }
    // The body stands below the factory object, which in turn needs the finished class.
    const MapObjFactory& factory() const override;
    bool visit() override { return true; }
};

TestFactory<TestBoat> s_boatFactory("TestBoat");

const MapObjFactory& TestBoat::factory() const {
    return s_boatFactory;
}

// The boat read with the continents belongs to the hero read after them, never to the hero in play.
TEST_F(SaveGameTest, TheBoatsRecordMarksTheNewHero) {
    CountedRef<MapObj> boat = makeRef<TestBoat>();
    boat->setPosition({40, 41});
    World::instance().location(1)->addObject(boat);
    MainHero::instance().setBoat(boat);
    const std::string good = save("1");

    const std::vector<Chunk> top = topChunks(chunks(good));
    // Keeps just the chunk before the hero's. The continents with the boat are read in full, and
    // the load fails afterwards, at the moment when a boat given to the wrong hero would show.
    m_root.put("bad.sav", withChunks(good, chunks(good).substr(0, top[1].offset)));
    EXPECT_FATAL(loadGame("bad"), "Invalid  format or save corrupted: Expected tag HERO");
    EXPECT_EQ(MainHero::instance().boat(), boat) << "a refused file marks nothing in play";

    EXPECT_NO_FATAL(loadGame("1"));
    ASSERT_TRUE(MainHero::instance().hasBoat());
    // The old boat is still held here, so a different address proves a new object.
    EXPECT_NE(MainHero::instance().boat(), boat);
    // The hero and the continent must share one boat, not own a copy each.
    EXPECT_EQ(MainHero::instance().boat(), World::instance().location(1)->object(0));
    // Once the load is over, the hero under load is again the one in play, so a record read
    // outside a load goes to him.
    EXPECT_EQ(&heroUnderLoad(), &MainHero::instance());
}

// Files of more than a game can hold are refused before their data is read into memory.
TEST_F(SaveGameTest, OversizedFilesAreRefused) {
    std::string head = save("1");
    const size_t data = word(head, kDataOffset);
    // Keeps the header, the language and the information. The data is left out and later made up
    // by stretching the file.
    head.resize(data);
    const std::uint32_t unpackedTooLarge = kMaxUnpackedSize + 1;
    // Both sizes agree with the stretched file of the first row, so the limit on the data is what
    // refuses it.
    setWord(head, kFileSize, std::uint32_t(data) + unpackedTooLarge);
    setWord(head, kDataSize, unpackedTooLarge);
    // Marked as not packed, so the size of the block is itself the unpacked size and is held
    // against the limit.
    setWord(head, kFlags, 0);
    const std::string corrupt = "Invalid  format or save corrupted: ";
    struct Case {
        std::uintmax_t size;
        std::string fatal;
    };
    // The second file also disagrees with the size in its header, yet the report is about its
    // length, so that limit is checked before the header's size.
    const Case cases[] = {
        {data + unpackedTooLarge, corrupt + "Unpacked data too large"},
        {std::uintmax_t(kMaxUnpackedSize) * 2, corrupt + "File too large"},
    };
    for (const Case& c : cases) {
        // Written again for each row, since the stretching below changes the file.
        m_root.put("big.sav", head);
        std::filesystem::resize_file(m_root.path() / "root" / "big.sav", c.size); // sparse, no disk use
        EXPECT_FATAL(loadGame("big"), c.fatal);
    }
}

// Damage inside the packed block: the chunks cut at and inside each chunk, neighbours swapped, a count
// and a size far past the end. Each file is packed again whole, so only the chunk readers can notice.
TEST_F(SaveGameTest, DamagedChunksAreRefusedAndChangeNothing) {
    const std::string good = save("1");
    const std::string data = chunks(good);
    const std::vector<Chunk> top = topChunks(data);
    ASSERT_EQ(top.size(), 4u);
    const std::string corrupt = "Invalid  format or save corrupted: ";
    struct Case {
        std::string what;
        std::string chunks;
        std::string fatal;
    };
    std::vector<Case> cases;
    // Four chunks give three cases each, and the three pairs of neighbours one more each: 15 files
    // before the counts below.
    for (size_t i = 0; i < top.size(); ++i) {
        const Chunk& c = top[i];
        cases.push_back({"cut before " + c.tag, data.substr(0, c.offset), corrupt + "Expected tag " + c.tag});
        // 12 bytes are the tag, the size and the version, so the tag is accepted and the size then
        // promises more than is left.
        cases.push_back({"cut inside " + c.tag, data.substr(0, c.offset + 12),
                         corrupt + "Size of chunk <" + c.tag + "> out of bounds"});
        std::string huge = data;
        setWord(huge, c.offset + 4, 0xFFFFFFF0);
        cases.push_back({"size of " + c.tag + " past the end", huge,
                         corrupt + "Size of chunk <" + c.tag + "> out of bounds"});
        // The last chunk has no neighbour to change places with.
        if (i + 1 < top.size()) {
            const Chunk& next = top[i + 1];
            // What stands before and after the pair stays in place, so the first wrong tag is met
            // where the first of the two was expected.
            std::string swapped = data.substr(0, c.offset) + data.substr(next.offset, next.size) +
                                  data.substr(c.offset, c.size) + data.substr(next.offset + next.size);
            cases.push_back(
                {"swapped " + c.tag + " and " + next.tag, swapped, corrupt + "Expected tag " + c.tag});
        }
    }
    // Counts and lengths inside the chunks, each far more than the chunk holds.
    auto changed = [&](const std::string& tag, size_t offset, std::string bytes) {
        // Overwrites as many bytes as it is given, so the length and the later offsets stay the
        // same. If no chunk had the tag, the data would be unchanged, the load would succeed and
        // the case would fail.
        std::string out = data;
        for (const Chunk& c : top)
            if (c.tag == tag)
                out.replace(c.offset + offset, bytes.size(), bytes);
        return out;
    };
    // Offset 12 lies behind the tag, the size and the version, where the count of continents
    // stands.
    cases.push_back({"continents", changed("LOCS", 12, wordBytes(0xFFFFFFFF)),
                     corrupt + "Count out of bounds in chunk <LOCS>"});
    cases.push_back({"villains", changed("VILS", 12, wordBytes(0x10000000)),
                     corrupt + "Count out of bounds in chunk <VILS>"});
    // This count and the next take two bytes each, here 65535. The offsets depend on the fields
    // before them, so a change to the hero's record has to move them.
    cases.push_back({"captured villains", changed("HERO", 100, "\xFF\xFF"),
                     corrupt + "Count out of bounds in chunk <HERO>"});
    cases.push_back(
        {"artifacts", changed("HERO", 102, "\xFF\xFF"), corrupt + "Count out of bounds in chunk <HERO>"});
    // Low byte first this is a length of 256, one more than a string may have. The size 2 is given
    // because the text begins with a zero byte.
    cases.push_back(
        {"the hero's name", changed("HERO", 120, std::string("\x00\x01", 2)), corrupt + "String too long"});
    // A length of 255 is still allowed for a string, so it is the end of the chunk that stops the
    // reading. The next case takes 256 and is refused for the length alone.
    cases.push_back({"the unit of the week past its chunk", changed("TIME", 32, std::string("\xFF\x00", 2)),
                     corrupt + "Unexpected end of chunk <TIME>"});
    cases.push_back({"the unit of the week too long", changed("TIME", 32, std::string("\x00\x01", 2)),
                     corrupt + "String too long"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Packing again fits the sizes and the compressed data to the changed chunks, so the outer
        // checks pass.
        m_root.put("bad.sav", withChunks(good, c.chunks));
        const std::string before = liveGame();
        EXPECT_FATAL(loadGame("bad"), c.fatal);
        // The damage may lie in the last chunk, after the others were read well, and even then
        // nothing of them may have reached the game in play.
        EXPECT_EQ(liveGame(), before);
        EXPECT_EQ(CurrentSaveName::get(), "1");
    }
}

} // namespace
