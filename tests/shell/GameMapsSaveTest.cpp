// The maps a game is played on, through saving and loading on the default data set: a game on a
// merged map text keeps it in its file and loads on it in a later run without the random-map folder;
// every other game and load starts from the shipped maps; damaged map texts are refused.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRunSupport.h"
#include "engine/core/ConfigParser.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/NewGame.h"
#include "game/world/ParamSource.h"
#include "game/world/SaveGame.h"
#include "game/world/World.h"
#include "tests/support/FatalCatcher.h"

namespace fs = std::filesystem;

namespace {

int intAt(const char* path) {
    int value = -1;
    readOptionalInt(rootDispatcher(), path, value);
    return value;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void putU32(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(value >> (8 * i));
}

std::uint32_t u32At(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= std::uint32_t(std::uint8_t(bytes[at + size_t(i)])) << (8 * i);
    return value;
}

class GameMapsSaveTest : public GameRunTest {
protected:
    void SetUp() override {
        GameRunTest::SetUp();
        ASSERT_TRUE(start());
        MainHero::instance() = MainHero();
    }
    void TearDown() override {
        World::instance().clear();
        MainHero::instance() = MainHero();
        resetSaveName();
        GameRunTest::TearDown();
    }
    fs::path root() { return device.path() / "root"; }

    // A map text as a generated one is: the shipped continents replaced by one of its own, whose
    // terrain lies in the random-map folder, and a start of its own.
    std::string fixtureMaps() {
        CountedRef<Dispatcher> first = Dispatcher::findNode(rootDispatcher(), "Maps.Vaelmark");
        fs::create_directories(root() / "OVMRG" / "Terr");
        fs::copy_file(root() / "Terr" / "Vaelmark.ovmap", root() / "OVMRG" / "Terr" / "Fixland.ovmap",
                      fs::copy_options::overwrite_existing);
        return "Maps {\n@\nFixland {\n" + writeConfig(*first) + "}\n}\nStartHero {\nX0 = 9\nY0 = 30\n}\n";
    }
    // A Knight's new game, on the merged text when there is one.
    void newGame(const std::string& mapText) {
        MainHero& hero = MainHero::instance();
        hero.setClassName("Knight");
        hero.setName(u"Mapwalker");
        hero.setDifficulty(1);
        restoreShippedMaps();
        if (!mapText.empty()) {
            addResourceSource("", "OVMRG", SourceKind::Folder);
            mergeGameMaps(mapText);
            // The shipped villains live on the shipped continents, which this text replaces.
            ReadBuffer noVillains = bufferFromText("Villains {\n@\n}\n");
            parseConfig(rootDispatcher(), noVillains);
        }
        startNewGame();
    }
    std::string savedFile(const char* name) { return readBytes(root() / (std::string(name) + ".sav")); }
    void putSave(const char* name, const std::string& bytes) {
        std::ofstream(root() / (std::string(name) + ".sav"), std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(GameMapsSaveTest, AGameOnItsOwnMapsLoadsOnThemInALaterRunWithoutTheirFolder) {
    newGame(fixtureMaps());
    ASSERT_EQ(World::instance().count(), 1);
    EXPECT_EQ(World::instance().location(0)->id(), "Fixland");
    EXPECT_EQ(MainHero::instance().position(), (Point{9, 30}));
    MainHero::instance().setPosition({10, 29});
    World::instance().location(0)->grid()->setTerrain({0, 0}, 1);
    saveGame();
    ASSERT_EQ(CurrentSaveName::get(), "1");

    // The next game is on the shipped maps again.
    newGame("");
    EXPECT_EQ(World::instance().count(), 4);
    EXPECT_EQ(World::instance().location(0)->id(), "Vaelmark");
    EXPECT_EQ(intAt("StartHero.X0"), 11);

    restart();
    ASSERT_TRUE(start());
    fs::remove_all(root() / "OVMRG");
    loadGame("1");
    ASSERT_EQ(World::instance().count(), 1);
    EXPECT_EQ(World::instance().location(0)->id(), "Fixland");
    EXPECT_EQ(World::instance().location(0)->terrainKind({0, 0}), 1);
    EXPECT_EQ(MainHero::instance().position(), (Point{10, 29}));
    EXPECT_EQ(intAt("StartHero.X0"), 9);
    EXPECT_EQ(gameMapText().empty(), false) << "kept for the next save";

    // Saving it again keeps the text; a load of a game on the shipped maps goes back to them.
    saveGame();
    newGame("");
    saveGame();
    ASSERT_EQ(CurrentSaveName::get(), "2");
    loadGame("1");
    EXPECT_EQ(World::instance().location(0)->id(), "Fixland");
    loadGame("2");
    EXPECT_EQ(World::instance().count(), 4);
    EXPECT_EQ(intAt("StartHero.X0"), 11);
    EXPECT_TRUE(gameMapText().empty());
}

TEST_F(GameMapsSaveTest, AFileWithoutAMapTextIsAsFilesWereBefore) {
    newGame("");
    saveGame();
    std::string bytes = savedFile("1");
    EXPECT_EQ(u32At(bytes, 28) + u32At(bytes, 32), bytes.size()) << "the data block ends the file";
    EXPECT_EQ(u32At(bytes, 16), bytes.size());
    mergeGameMaps("StartHero { X0 = 3 }\n");
    loadGame("1");
    EXPECT_EQ(intAt("StartHero.X0"), 11) << "an older save loads on the shipped maps";
}

TEST_F(GameMapsSaveTest, DamagedMapTextsAreTheDamagedSaveReport) {
    newGame(fixtureMaps());
    saveGame();
    const std::string good = savedFile("1");
    const size_t dataEnd = u32At(good, 28) + u32At(good, 32);
    ASSERT_LT(dataEnd, good.size());
    ASSERT_EQ(good.substr(dataEnd, 4), "MAPS");
    auto withTrailer = [&](const std::string& trailer) {
        std::string bytes = good.substr(0, dataEnd) + trailer;
        putU32(bytes, 16, std::uint32_t(bytes.size()));
        return bytes;
    };
    auto trailer = [](const std::string& tag, std::uint32_t size, const std::string& text) {
        std::string t = tag + "    ";
        putU32(t, 4, size);
        return t + text;
    };
    const std::string maps = "Maps { Fixland { Index = 0 } }\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* detail;
    } cases[] = {
        {"a few bytes", withTrailer("MAP"), "Map trailer out of bounds"},
        {"another tag", withTrailer(trailer("PAMS", std::uint32_t(maps.size()), maps)), "Expected tag MAPS"},
        {"leaving the file", withTrailer(trailer("MAPS", std::uint32_t(maps.size()) + 1, maps)),
         "Map trailer out of bounds"},
        {"bytes after it", withTrailer(trailer("MAPS", std::uint32_t(maps.size()) - 1, maps)),
         "Map trailer out of bounds"},
        {"over 1 MiB",
         withTrailer(trailer("MAPS", kMaxMapTextSize + 1, std::string(kMaxMapTextSize + 1, ' '))),
         "Map trailer too large"},
        {"not parsing", withTrailer(trailer("MAPS", 8, "Maps } {")), "Map trailer is no map configuration"},
        {"more than the maps", withTrailer(trailer("MAPS", 18, "Army { Size = 1 }\n")),
         "Map trailer is no map configuration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putSave("9", c.bytes);
        EXPECT_FATAL(loadGame("9"), std::string("Invalid  format or save corrupted: ") + c.detail);
    }
    // The game's own text padded to exactly 1 MiB loads.
    std::string padded = good.substr(dataEnd + 8);
    padded.resize(kMaxMapTextSize, ' ');
    putSave("9", withTrailer(trailer("MAPS", kMaxMapTextSize, padded)));
    EXPECT_NO_FATAL(loadGame("9"));
    EXPECT_EQ(World::instance().location(0)->id(), "Fixland");
}

} // namespace
