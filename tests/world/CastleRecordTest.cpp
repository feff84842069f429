// Castles and villains in saved games: the castle record of each owner, the "VILS" chunk, damaged
// records and chunks with their reports, and a game saved, loaded and saved again.
#include <gtest/gtest.h>

#include "game/world/SaveGame.h"
#include "game/world/SavedGame.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/CastleWorld.h"
#include "tests/world/ChunkBytes.h"

namespace {

// The common record of the castle Ash at (10, 10).
Bytes ashRecord() {
    // The zero byte is built with a count because a literal would end at its terminator and add
    // nothing.
    Bytes bytes;
    // After it come the kind, the id and the position. Callers append the rest in saved order:
    // flags, garrison text, owner tag and, for a villain, his number.
    bytes.raw(std::string(1, '\0')).text("Castle").text("Ash").word(10).word(10);
    return bytes;
}

std::string savedRecord(CastleObj& castle) {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    castle.save(*stream);
    return contents(*stream);
}

// The record read into a continent of its own, as a saved game's continent reads it.
CountedRef<CastleObj> readRecord(const std::string& bytes, Location& continent) {
    CountedRef<MemoryStream> stream = streamOf(bytes);
    CountedRef<MapObj> object = readMapObj(*stream, continent);
    // The reader must stop exactly at the end of the record; in a real save a byte too many or too
    // few would shift everything that follows.
    EXPECT_EQ(stream->tell(), stream->size());
    // Null if the record produced some other kind of map object, so callers assert the result
    // before using it.
    return CountedRef<CastleObj>(dynamic_cast<CastleObj*>(object.get()));
}

std::string savedGame() {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeGameChunks(*stream);
    return contents(*stream);
}

class CastleRecordTest : public CastleWorldTest {
protected:
    // Villain 1 in Ash, villain 7 in Birch; Cedar the player's with two squads; Dale the monsters'.
    void SetUp() override {
        CastleWorldTest::SetUp();
        // Both draws take the first castle still free on the continent, which gives Ash to villain
        // 1 and then Birch to villain 7.
        distribute({0, 0});
        castle("Cedar")->visit();
        castle("Cedar")->onSiegeWon();
        // A siege can leave a castle with no army object at all, so a new one is set before its
        // squads are parsed.
        castle("Cedar")->setGarrison(makeRef<Army>());
        castle("Cedar")->garrison()->parse("Archers:4,Peasants:9");
    }
};

TEST_F(CastleRecordTest, ARecordPerOwnerReadsBackAsItWasSaved) {
    struct Case {
        const char* castleId;
        std::string bytes;
    };
    // The visit raises the flags of Ash from 0 to 3, the word that follows the position in its
    // expected bytes.
    castle("Ash")->visit();
    // Only the villain's record goes on after the owner tag, with one byte for his number; those
    // of the player and the monsters end at the tag.
    const Case cases[] = {
        {"Ash", ashRecord().word(3).text("Leeches:2,Archers:10").text("Vil").raw("\x01").str()},
        {"Cedar", Bytes()
                      .raw(std::string(1, '\0'))
                      .text("Castle")
                      .text("Cedar")
                      .word(30)
                      .word(10)
                      .word(3)
                      .text("Archers:4,Peasants:9")
                      .text("My")
                      .str()},
        {"Dale", Bytes()
                     .raw(std::string(1, '\0'))
                     .text("Castle")
                     .text("Dale")
                     .word(10)
                     .word(20)
                     .word(0)
                     .text("")
                     .text("Mon")
                     .str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.castleId);
        CountedRef<CastleObj> saved = castle(c.castleId);
        EXPECT_EQ(savedRecord(*saved), c.bytes);
        // Reading adds the castle to the continent it is given, so each case gets an empty one and
        // the count of 1 below holds.
        CountedRef<Location> continent = makeRef<Location>();
        CountedRef<CastleObj> read = readRecord(c.bytes, *continent);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->id(), c.castleId);
        EXPECT_EQ(read->position(), saved->position());
        // Dale's garrison had no squads: it reads back as none.
        std::string expected = describeCastle(*saved);
        // An army without squads and a missing army are both saved as an empty text, so the
        // difference is lost on reading.
        if (std::string(c.castleId) == "Dale")
            expected = "Mon - flags=0";
        EXPECT_EQ(describeCastle(*read), expected);
        ASSERT_EQ(continent->castleCount(), 1);
        EXPECT_EQ(continent->castle(0).get(), read.get());
    }
}

TEST_F(CastleRecordTest, AnOwnerTagOrVillainTheGameDoesNotKnowIsRefused) {
    CountedRef<Location> continent = makeRef<Location>();
    // Tags are compared whole and by case: "mon" and "Monster" are both refused although "Mon" is
    // valid.
    for (const char* tag : {"mon", "", "Monster"})
        EXPECT_FATAL(readRecord(ashRecord().word(0).text("Wights:3").text(tag).str(), *continent),
                     std::string("Invalid Castle owner ID: <") + tag + ">");
    EXPECT_FATAL(readRecord(ashRecord().word(0).text("Wights:3").text("Vil").raw("\x09").str(), *continent),
                 "Invalid number of Villain = 9");
    EXPECT_FATAL(readRecord(ashRecord().word(0).text("Ghouls:3").text("Mon").str(), *continent),
                 "Invalid Unit ID: <Ghouls>");
}

// The bytes of the "VILS" chunk: villains 1 (located) and 7 (with his army and castle).
std::string villainsChunk() {
    Bytes body;
    // Version 0 and a count of 2 come first. Each villain then has a number byte, a located byte,
    // his army and the id of his castle.
    body.word(0).word(2);
    body.raw("\x01\x01").text("Leeches:2,Archers:10").text("Ash");
    // The length is given because the second byte is zero: villain 7 is not located.
    body.raw(std::string("\x07\x00", 2)).text("Demons:1").text("Birch");
    Bytes chunk;
    // The size counts the body only, without the eight bytes of tag and size.
    chunk.raw("VILS").word(std::uint32_t(body.str().size())).raw(body.str());
    return chunk.str();
}

TEST_F(CastleRecordTest, TheVillainsChunk) {
    villain(1)->setLocated(true);
    CountedRef<MemoryStream> stream = MemoryStream::create();
    VillainRegistry::instance().save(*stream);
    EXPECT_EQ(contents(*stream), villainsChunk());

    VillainRegistry read;
    // The chunk holds only what changes in play and refers to villains by number, so the
    // definitions must be there before it is read.
    read.loadDefinitions();
    EXPECT_NO_FATAL(read.load(*streamOf(villainsChunk())));
    EXPECT_EQ(describeVillain(*read.find(1)), "Ash located Leeches:2,Archers:10");
    EXPECT_EQ(describeVillain(*read.find(7)), "Birch Demons:1");
}

TEST_F(CastleRecordTest, ADamagedVillainsChunkIsRefused) {
    const std::string good = villainsChunk();
    std::string unknown = good;
    // Four words precede the first villain: tag, size, version and count. Byte 16 is therefore his
    // number, and byte 8 below is the low byte of the version.
    unknown[16] = '\x03';
    std::string version = good;
    version[8] = '\x01';
    std::string extra = good + "x";
    // The stated size grows with the added byte, so the chunk still fits the stream and the
    // surplus is found inside it. Only the low byte is rewritten, so the body must stay under 256
    // bytes.
    extra[4] = char(good.size() - 8 + 1);
    const struct {
        std::string bytes;
        std::string report;
    } cases[] = {
        {"LOCS" + good.substr(4), kCorrupt + "Expected tag VILS"},
        {version, "Invalid object version 00000001: Villains Definition"},
        {unknown, "Invalid number of Villain = 3"},
        {extra, kCorrupt + "Unexpected data in chunk <VILS>"},
        {good.substr(0, good.size() - 2), kCorrupt + "Size of chunk <VILS> out of bounds"},
    };
    for (const auto& c : cases) {
        VillainRegistry read;
        read.loadDefinitions();
        EXPECT_FATAL(read.load(*streamOf(c.bytes)), c.report);
    }
}

TEST_F(CastleRecordTest, AGameSavedLoadedAndSavedAgainIsTheSame) {
    const std::string first = savedGame();
    SavedGame game;
    readGameChunks(*streamOf(first), game);
    game.install();
    EXPECT_EQ(savedGame(), first);
    EXPECT_EQ(describeCastle(*castle("Ash")), "Vil:1 Leeches:2,Archers:10 flags=0");
    EXPECT_EQ(describeVillain(*villain(7)), "Birch Demons:1");
    EXPECT_EQ(hero().castleCount(), 1);
}

TEST_F(CastleRecordTest, AfterALoadALostSiegeThinsTheVillainsArmyToo) {
    SavedGame game;
    readGameChunks(*streamOf(savedGame()), game);
    game.install();
    CountedRef<CastleObj> ash = castle("Ash");
    // The castle record and the villains chunk each carry the army as text, yet after the load
    // both must point to one object again, or the loss below would reach the castle alone.
    ASSERT_EQ(ash->garrison(), villain(1)->army());
    // The hero lost, but took one squad of the garrison with him.
    ash->garrison()->removeSquad(1);
    EXPECT_EQ(villain(1)->army()->toText(), "Leeches:2");
    // Without this contract the won siege would let him escape instead of capturing him.
    hero().setContract(1);
    ash->onSiegeWon();
    EXPECT_EQ(hero().capturedVillainCount(), 1) << "the villain the castle holds is the one captured";
}

TEST_F(CastleRecordTest, ALoadThatFailsLeavesTheVillainsInPlay) {
    std::string bytes = savedGame();
    // The villains chunk comes last, so its tag is found by counting back from the end. This works
    // because the located byte changes in value, not in length.
    bytes.replace(bytes.size() - villainsChunk().size(), 4, "VILZ");
    SavedGame game;
    EXPECT_FATAL(readGameChunks(*streamOf(bytes), game), kCorrupt + "Expected tag VILS");
    EXPECT_EQ(VillainRegistry::instance().count(), 2);
    // The same object, not just equal squads: the failed read has not touched the link between
    // castle and villain.
    EXPECT_EQ(villain(1)->army(), castle("Ash")->garrison());
}

} // namespace
