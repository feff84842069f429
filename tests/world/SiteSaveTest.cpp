// The small sites in a saved game: each kind with fields of its own saved and loaded through the game's
// save, back in the same order with the same fields, and written again to the same continent chunks.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/MemoryStream.h"
#include "game/world/ArtObj.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/MainHero.h"
#include "game/world/NextMapObj.h"
#include "game/world/SaveGame.h"
#include "game/world/ShowMapObj.h"
#include "game/world/TeachSpellObj.h"
#include "game/world/TeleportObj.h"
#include "game/world/TimeSystem.h"
#include "platform/Time.h"
#include "tests/support/FatalCatcher.h"
#include "tests/world/WorldFixture.h"

namespace {

// One line per object: kind, id, cell and the kind's own fields.
std::vector<std::string> describe(const Location& location) {
    std::vector<std::string> out;
    for (int i = 0; i < location.objectCount(); ++i) {
        const MapObj& object = *location.object(i);
        std::ostringstream text;
        // The quotes keep an empty id visible: a chest without one reads "RndBonus '' 4,5".
        text << object.factory().key() << " '" << object.id() << "' " << object.x() << "," << object.y();
        if (auto* teleport = dynamic_cast<const TeleportObj*>(&object))
            text << " to " << teleport->partner().x << "," << teleport->partner().y;
        if (auto* passage = dynamic_cast<const NextMapObj*>(&object))
            text << " to " << passage->target();
        if (auto* teacher = dynamic_cast<const TeachSpellObj*>(&object))
            text << " for " << teacher->cost();
        out.push_back(text.str());
    }
    return out;
}

// Writes the current continents into a memory stream and returns the raw bytes, so that two saves
// can be compared byte for byte.
std::string continentChunks() {
    CountedRef<MemoryStream> stream = MemoryStream::create();
    writeLocations(*stream);
    std::string bytes(stream->size(), '\0');
    // Writing leaves the position behind the last byte; without going back to the start the read
    // would find nothing.
    stream->seek(0);
    stream->read(bytes.data(), stream->size());
    return bytes;
}

// Position and id are set before the object joins the location. The returned reference is the
// object just added, so a test can still give it a target, partner or price afterwards.
template <typename Kind> CountedRef<Kind> put(Location& location, Point cell, const NarrowString& id = {}) {
    CountedRef<Kind> object = makeRef<Kind>();
    object->setPosition(cell);
    object->setId(id);
    location.addObject(object);
    return object;
}

class SiteSaveTest : public WorldTest {
protected:
    SiteSaveTest() {
        platform::resetClock();
        resetSaveName();
    }
    // The calendar and the hero outlive the test, so fresh ones are put in their place for the
    // next test.
    ~SiteSaveTest() override {
        TimeSystem::instance() = TimeSystem();
        MainHero::instance() = MainHero();
        resetSaveName();
    }
};

TEST_F(SiteSaveTest, EveryKindComesBackWithItsFields) {
    putTerrain("Vale.ovmap", gridFile(3));
    putTerrain("Fen.ovmap", gridFile(3));
    loadConfig("Rules { StepsPerDay = 3 DaysPerWeek = 7 }\nMaps {\n" + continentText("Vale", 0) +
               continentText("Fen", 1) + "}\n");
    World::instance().load();
    // A fresh calendar first, then the rules from the configuration loaded above; the order
    // matters, since a later reset would discard them.
    TimeSystem::instance() = TimeSystem();
    TimeSystem::instance().loadRules();
    Location& vale = *World::instance().location(0);
    put<RndBonusObj>(vale, {4, 5});
    put<NextMapObj>(vale, {6, 7})->setTarget("Fen");
    put<ArtObj>(vale, {8, 9}, "A3");
    put<TeleportObj>(vale, {10, 11})->setPartner({63, 0});
    put<ShowMapObj>(vale, {12, 13});
    put<TeleportObj>(vale, {63, 0})->setPartner({10, 11});
    put<TeachSpellObj>(vale, {16, 34}, "Velmora")->setCost(5000);
    // Deliberately left without a target, so an empty field goes through the save too.
    put<NextMapObj>(*World::instance().location(1), {2, 3});
    const std::vector<std::string> expected = {
        "RndBonus '' 4,5",
        "NextMap '' 6,7 to Fen",
        "Art 'A3' 8,9",
        "Teleport '' 10,11 to 63,0",
        "ShowMap '' 12,13",
        "Teleport '' 63,0 to 10,11",
        "TeachSpell 'Velmora' 16,34 for 5000",
    };
    // Checked before saving, so that a later mismatch points at the save or the load and not at
    // the setup.
    ASSERT_EQ(describe(vale), expected);
    const std::string chunks = continentChunks();

    // saveGame takes no name, so it is set here first; loadGame below asks for the same "5".
    CurrentSaveName::set("5");
    saveGame();
    // Emptied so that whatever is found after the load can only come from the save.
    World::instance().clear();
    EXPECT_NO_FATAL(loadGame("5"));
    ASSERT_EQ(World::instance().count(), 2);
    EXPECT_EQ(describe(*World::instance().location(0)), expected);
    // The text ends in a space because the empty target follows "to ".
    EXPECT_EQ(describe(*World::instance().location(1)), std::vector<std::string>{"NextMap '' 2,3 to "});
    EXPECT_EQ(continentChunks(), chunks) << "a second save writes the same continents";
}

} // namespace
