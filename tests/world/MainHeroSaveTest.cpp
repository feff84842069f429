// The HERO chunk: the bytes of the fixed part for a known hero, a save read back into a new record,
// and damaged chunks refused with the damaged-save or the version report.
#include "game/world/MainHero.h"

#include "engine/core/MemoryStream.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/HeroWorld.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian fields of the given sizes, as the chunk's table lists them.
Bytes fields(std::initializer_list<std::pair<int, std::int64_t>> list) {
    // Going through an unsigned 64-bit value keeps the shifts defined for negative numbers and
    // gives their two's complement bytes. A field of size 2 and value 0xE9 becomes E9 00; bits
    // beyond the size are dropped.
    Bytes out;
    for (auto [size, value] : list)
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<unsigned char>(std::uint64_t(value) >> (8 * i)));
    return out;
}

Bytes bytesOf(MemoryStream& stream) {
    Bytes out(stream.size());
    // Saving leaves the position at the end, so reading has to start with a rewind.
    stream.seek(0);
    stream.read(out.data(), stream.size());
    return out;
}

CountedRef<MemoryStream> streamOf(const Bytes& bytes) {
    CountedRef<MemoryStream> stream = MemoryStream::create("hero.sav");
    stream->write(bytes.data(), std::uint32_t(bytes.size()));
    // Back to the start, where load() expects the chunk's tag.
    stream->seek(0);
    return stream;
}

// Fixture with two continents, since the known hero stands on continent 1, and with the Sword's
// action, from which a loaded hero's damage factors are worked out again. The tests share
// knownHero() and saved(): one checks the bytes, one reads them back, and one damages them field
// by field.
class MainHeroSave : public HeroTest {
protected:
    void SetUp() override { load("Artifacts { Sword { Action = \"Damage*3/2\" } }\n", 2); }

    // A hero with something in every field.
    MainHero& knownHero() {
        MainHero& hero = newHero();
        hero.setName(u"Ada\u00e9");
        hero.setFemale(true);
        hero.setDifficulty(2);
        // Comes before the single capture below: the class needs 2 villains, this rank changes
        // nothing there, and one capture leaves the 1 that the bytes show.
        hero.setLevel(1, 0);
        hero.raiseControl(7);
        hero.addCastles(2);
        hero.setGold(4321);
        hero.addFollowersKilled(40);
        hero.captureVillain(9);
        hero.setContract(5);
        hero.addArtifact("Sword");
        hero.setSiegeWeapons(true);
        hero.setContinentKnown(3);
        hero.setContinentRevealed(1);
        // Larger than the save can keep: the known continents get 16 bits in the chunk, so this
        // one is gone after loading.
        hero.setContinentKnown(20);
        hero.moveToContinent(1, {21, 20});
        hero.setTravelMode(TravelMode::Water);
        hero.spells()->add("FireballSpell", 2);
        return hero;
    }

    Bytes saved(const MainHero& hero) {
        CountedRef<MemoryStream> stream = MemoryStream::create();
        hero.save(*stream);
        return bytesOf(*stream);
    }
};

TEST_F(MainHeroSave, TheFixedPartOfAKnownHero) {
    const MainHero& hero = knownHero();
    const Bytes bytes = saved(hero);
    // After the fixed part: the name (2 + 2 x 4), "Warden", "Warden", "Peasants" (2 + n each), one
    // villain byte, "Sword" (2 + 5), the army text, and the spell book: 16 bytes and one entry.
    const std::string army = "Peasants:20,Archers:3";
    // Tag, size, version and entry count take 4 bytes each, then come the length of the id, the 13
    // letters of "FireballSpell" and its count: 35 bytes.
    const std::int64_t spells = 16 + 2 + 13 + 4;
    // The terms follow the order in the chunk. The army text is 21 characters long, so the sum is
    // 102 and the whole save has 222 bytes.
    const std::int64_t rest = 10 + 8 + 8 + 10 + 1 + 7 + 2 + std::int64_t(army.size()) + spells;
    // The size field does not count the tag and itself, hence 120 - 8 + 102 = 214. Known
    // continents fill the low half of their word and revealed ones the high half: bits 0 and 3
    // make 9, bit 1 makes 2.
    const Bytes expected = fields({{4, 0x4F524548}, // "HERO"
                                   {4, 120 - 8 + rest},
                                   {4, 0},
                                   {4, 0xC0000011}, // spells, siege weapons, at sea, female
                                   {4, 2},
                                   {4, 1},
                                   {4, 3},
                                   {4, 150},
                                   {4, 7},
                                   {4, 100},
                                   {4, 1500},
                                   {4, 250},
                                   {4, 2},
                                   {4, 4321},
                                   {4, 1},
                                   {4, 3},
                                   {4, 1},
                                   {4, 40},
                                   {4, 300},
                                   {4, 0},
                                   {4, 5},
                                   {4, 1},
                                   {4, 0x00020009}, // known 0 and 3 (20 is past 16 bits), revealed 1
                                   {2, 21},
                                   {2, 20},
                                   {2, 12},
                                   {2, 7},
                                   {2, 1},
                                   {2, 1},
                                   {2, hero.sceptreCell().x},
                                   {2, hero.sceptreCell().y},
                                   {4, hero.sceptreContinent()},
                                   {8, 0}});
    // Has to stop the test on failure, because the ranges below would run outside a shorter
    // buffer.
    ASSERT_EQ(bytes.size(), size_t(120 + rest));
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 120), expected);
    const Bytes name = fields({{2, 4}, {2, 'A'}, {2, 'd'}, {2, 'a'}, {2, 0xE9}});
    EXPECT_EQ(Bytes(bytes.begin() + 120, bytes.begin() + 130), name);
    // The spell book's chunk ends the hero's.
    const Bytes book = fields({{4, 0x534C5053}, {4, spells - 8}, {4, 0}, {4, 1}, {2, 13}});
    // Compares the four words and the id's length, 4 * 4 + 2 = 18 bytes, and leaves out the
    // letters.
    EXPECT_EQ(Bytes(bytes.end() - spells, bytes.end() - spells + 18), book);
}

TEST_F(MainHeroSave, ASavedHeroReadsBackIntoANewRecordAndSavesTheSameBytes) {
    const Bytes bytes = saved(knownHero());
    // A record of its own beside the game's single hero, so the checks below can show that army
    // and spell book are not shared between the two.
    MainHero loaded;
    CountedRef<MemoryStream> stream = streamOf(bytes);
    // The second argument is the number of continents in the world, against which the saved
    // continents are checked.
    loaded.load(*stream, 2);
    EXPECT_EQ(stream->tell(), bytes.size());
    // Saving again compares the whole chunk at once, including fields that have no check of their
    // own below.
    EXPECT_EQ(saved(loaded), bytes);
    EXPECT_EQ(loaded.name(), u"Ada\u00e9");
    EXPECT_EQ(loaded.className(), "Warden");
    EXPECT_EQ(loaded.title(), "Warden");
    EXPECT_EQ(loaded.instantArmyUnit(), "Peasants");
    EXPECT_EQ(loaded.travelMode(), TravelMode::Water);
    // Bits 0 and 3; continent 20 did not fit into the save.
    EXPECT_EQ(loaded.knownContinents(), 0x9u);
    EXPECT_EQ(loaded.capturedVillain(0), 9);
    EXPECT_EQ(loaded.artifact(0), "Sword");
    // The factors come back from the artifacts, the army is a new one.
    EXPECT_EQ(loaded.damageMultiplier(), 3);
    EXPECT_EQ(loaded.damageDivisor(), 2);
    EXPECT_NE(loaded.army(), MainHero::instance().army());
    EXPECT_EQ(loaded.army()->toText(), "Peasants:20,Archers:3");
    EXPECT_EQ(loaded.spells()->count("FireballSpell"), 2);
    EXPECT_NE(loaded.spells(), MainHero::instance().spells());
    EXPECT_FALSE(loaded.justMoved());
}

TEST_F(MainHeroSave, DamagedChunksAreRefused) {
    const Bytes good = saved(knownHero());
    struct Case {
        const char* what;
        // Changes a copy of the good bytes. A row with an empty function loads an intact save into
        // a world with too few continents instead.
        std::function<void(Bytes&)> damage;
        int continents;
        const char* fatal;
    };
    // Overwrites one little-endian word. The positions used below are those of the fixed part:
    // size 4, version 8, level 20, max level 24, contract 80, continent 84, sceptre continent 108.
    auto put32 = [](Bytes& b, size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    // Some rows sit right at a limit. A cut to 60 bytes leaves the size word at 214, so the size
    // is reported first. Byte 97 is the high half of the start cell's x and turns 12 into 268.
    // Bytes 00 01 make a name length of 256, one too many, while F0 makes 240, which is allowed
    // but runs out of the chunk. The spell book's tag lies 35 bytes before the end. A hero chunk
    // one byte too short makes the book inside it stick out.
    const std::vector<Case> cases = {
        {"tag", [](Bytes& b) { b[0] = 'X'; }, 2, "Invalid  format or save corrupted: Expected tag HERO"},
        {"version", [&](Bytes& b) { put32(b, 8, 1); }, 2, "Invalid object version 00000001: Main Hero"},
        {"size past the end", [&](Bytes& b) { put32(b, 4, 5000); }, 2,
         "Invalid  format or save corrupted: Size of chunk <HERO> out of bounds"},
        {"cut in the fixed part", [](Bytes& b) { b.resize(60); }, 2,
         "Invalid  format or save corrupted: Size of chunk <HERO> out of bounds"},
        {"size within the fixed part", [&](Bytes& b) { put32(b, 4, 50); }, 2,
         "Invalid  format or save corrupted: Unexpected end of chunk <HERO>"},
        {"travel mode 3", [](Bytes& b) { b[12] = 0x31; }, 2,
         "Invalid  format or save corrupted: Invalid travel mode in chunk <HERO>"},
        {"continent of another file", [](Bytes&) {}, 1,
         "Invalid  format or save corrupted: Invalid continent in chunk <HERO>"},
        {"negative continent", [&](Bytes& b) { put32(b, 84, 0xFFFFFFFF); }, 2,
         "Invalid  format or save corrupted: Invalid continent in chunk <HERO>"},
        {"sceptre continent", [&](Bytes& b) { put32(b, 108, 2); }, 2,
         "Invalid  format or save corrupted: Invalid continent in chunk <HERO>"},
        {"cell off the map", [](Bytes& b) { b[97] = 1; }, 2,
         "Invalid  format or save corrupted: Invalid cell in chunk <HERO>"},
        {"level above max level", [&](Bytes& b) { put32(b, 20, 4); }, 2,
         "Invalid  format or save corrupted: Invalid level in chunk <HERO>"},
        {"max level past 9", [&](Bytes& b) { put32(b, 20, 10), put32(b, 24, 10); }, 2,
         "Invalid  format or save corrupted: Invalid level in chunk <HERO>"},
        {"negative level", [&](Bytes& b) { put32(b, 20, 0xFFFFFFFF); }, 2,
         "Invalid  format or save corrupted: Invalid level in chunk <HERO>"},
        {"contract", [&](Bytes& b) { put32(b, 80, 256); }, 2,
         "Invalid  format or save corrupted: Invalid contract in chunk <HERO>"},
        {"huge villain count", [](Bytes& b) { b[100] = 0xFF, b[101] = 0xFF; }, 2,
         "Invalid  format or save corrupted: Count out of bounds in chunk <HERO>"},
        {"huge artifact count", [](Bytes& b) { b[102] = 0xFF, b[103] = 0x7F; }, 2,
         "Invalid  format or save corrupted: Count out of bounds in chunk <HERO>"},
        {"name longer than 255", [](Bytes& b) { b[120] = 0x00, b[121] = 0x01; }, 2,
         "Invalid  format or save corrupted: String too long"},
        {"name past the chunk", [](Bytes& b) { b[120] = 0xF0; }, 2,
         "Invalid  format or save corrupted: Unexpected end of chunk <HERO>"},
        {"the spell book's tag", [](Bytes& b) { b[b.size() - 35] = 'X'; }, 2,
         "Invalid  format or save corrupted: Cant load spells. Expected tag SPLS"},
        {"the spell book past the hero", [&](Bytes& b) { put32(b, 4, std::uint32_t(b.size() - 8 - 1)); }, 2,
         "Invalid  format or save corrupted: Size of chunk <SPLS> out of bounds"},
        {"bytes left over",
         [&](Bytes& b) { put32(b, 4, std::uint32_t(b.size() - 8 + 3)), b.resize(b.size() + 3); }, 2,
         "Invalid  format or save corrupted: Invalid length in chunk <HERO>"},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        CountedRef<MemoryStream> stream = streamOf(bytes);
        // A new record for each row, since a refused load may have filled part of it.
        MainHero loaded;
        SCOPED_TRACE(c.what);
        EXPECT_FATAL(loaded.load(*stream, c.continents), c.fatal);
    }
}

} // namespace
