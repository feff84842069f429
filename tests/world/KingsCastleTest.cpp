// The king's castle on the map: made from a continent's "Misc" entry at its cell, stepped on without
// the hero entering, and saved with the common record alone.
#include "game/world/KingsCastle.h"

#include "game/world/MainHero.h"
#include "tests/world/ChunkBytes.h"
#include "tests/world/WorldFixture.h"

namespace {

// Drives a castle that the world loader creates from configuration text, so its state comes from
// loading rather than from setters in the test. SetUp supplies the terrain of continent A before
// loading the world, and castle lookups then go through continent 0 by cell. TearDown resets the
// shared hero before the base fixture does its own part.
class KingsCastleTest : public WorldTest {
protected:
    void SetUp() override {
        putTerrain("A.ovmap", gridFile(3));
        loadWorld(continentText("A", 0, "Misc { Crown { Type = \"KingsCastle\" X = 11 Y = 32 } }"));
    }
    void TearDown() override {
        MainHero::instance() = MainHero();
        WorldTest::TearDown();
    }
    static Location& continent() { return *World::instance().location(0); }
};

TEST_F(KingsCastleTest, TheMiscEntryPutsTheCastleOnItsCell) {
    CountedRef<MapObj> object = continent().objectAt({11, 32});
    auto* king = dynamic_cast<KingsCastle*>(object.get());
    ASSERT_TRUE(king);
    EXPECT_EQ(king->id(), "Crown");
    EXPECT_EQ(king->continent(), 0);
    EXPECT_EQ(king->factory().key(), "King");
    EXPECT_EQ(king->factory().version(), 0);
    EXPECT_FALSE(king->isTransient());
    EXPECT_FALSE(king->occupies({10, 32})) << "one cell";
}

TEST_F(KingsCastleTest, TheHeroStepsOntoItWithoutEntering) {
    MainHero& hero = MainHero::instance();
    // The hero starts on the cell next to the castle, so an unchanged position shows that the step
    // itself was refused.
    hero.moveToContinent(0, {11, 31});
    hero.moveTo({11, 32});
    EXPECT_EQ(hero.position(), (Point{11, 31}));
}

TEST_F(KingsCastleTest, ItsRecordIsTheCommonOneAndReadsBack) {
    CountedRef<MapObj> king = continent().objectAt({11, 32});
    CountedRef<MemoryStream> stream = MemoryStream::create();
    king->save(*stream);
    // The leading zero byte needs the count form, since a plain "\0" literal would convert to an
    // empty string.
    Bytes expected;
    expected.raw(std::string(1, '\0')).text("King").text("Crown").word(11).word(32);
    EXPECT_EQ(contents(*stream), expected.str());

    CountedRef<MemoryStream> in = streamOf(expected.str());
    CountedRef<MapObj> read = readMapObj(*in, continent());
    ASSERT_TRUE(dynamic_cast<KingsCastle*>(read.get()));
    EXPECT_EQ(read->id(), "Crown");
    EXPECT_EQ(read->position(), (Point{11, 32}));
    // Ending exactly at the size shows that the reader takes no field beyond the common ones.
    EXPECT_EQ(in->tell(), in->size());
}

} // namespace
