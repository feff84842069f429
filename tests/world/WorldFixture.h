// Test helper: a device root with terrain files, the fixture roster, a small terrain table and a "Maps"
// text loaded as the game loads them; every test leaves the world, tables and resources empty.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "game/world/Location.h"
#include "game/world/LocationBlocks.h"
#include "game/world/TerrainTable.h"
#include "game/world/World.h"
#include "tests/support/TempFolder.h"
#include "tests/world/ArmyRoster.h"

// Kind 0 water, 3 grass, 4 marsh (walk, slow), 5 forest (no flags).
inline const char* const kTestTerrains = "Terrains {\n"
                                         "  0 { Swim = 1 Bridge = 1 }\n"
                                         "  3 { Walk = 1 }\n"
                                         "  4 { Walk = 1 Slow = 1 }\n"
                                         "  5 { }\n"
                                         "}\n";

// The header keys every continent needs, with the arrival cell (1, 1).
inline std::string continentText(const std::string& id, int index, const std::string& more = {}) {
    return id + " { Index = " + std::to_string(index) +
           " X0 = 1 Y0 = 1 EnemyIcon = \"Img\\\\Army\\\\Armies.Layer 1\" MapIcon = \"Img\\\\Inv\\\\A5\" " +
           more + " }\n";
}

// A 64 x 64 grid file of one kind, with some cells of other kinds (x, y with y up).
inline std::string gridFile(int kind, const std::map<std::pair<int, int>, int>& cells = {}) {
    std::string bytes(4096, char(kind));
    for (const auto& [cell, cellKind] : cells)
        bytes[size_t((63 - cell.second) * 64 + cell.first)] = char(cellKind);
    return bytes;
}

// Replaces one loader for the test's lifetime and puts the earlier one back.
template <typename Loader, Loader (*get)(LocationBlock), void (*set)(LocationBlock, Loader)>
class ScopedLoader {
public:
    ScopedLoader(LocationBlock block, Loader loader) : m_block(block), m_previous(get(block)) {
        set(block, loader);
    }
    ~ScopedLoader() { set(m_block, m_previous); }

private:
    LocationBlock m_block;
    Loader m_previous;
};
using ScopedBlockLoader = ScopedLoader<LocationBlockLoader, locationBlockLoader, setLocationBlockLoader>;
using ScopedMiscLoader = ScopedLoader<MiscObjectLoader, miscObjectLoader, setMiscObjectLoader>;

class WorldTest : public ArmyTest {
protected:
    WorldTest() {
        resetResourceRegistry();
        setAppFolder(u"\\");
        addResourceSource("", "Data", SourceKind::Folder);
    }
    void TearDown() override {
        World::instance().clear();
        ArmyTest::TearDown();
    }
    ~WorldTest() override {
        resetResourceRegistry();
        setAppFolder(u"");
    }

    // "Terr\<name>" in the device's resource folder.
    void putTerrain(const std::string& name, const std::string& bytes) {
        m_root.put("Data/Terr/" + name, bytes);
    }
    // The roster, the test terrains and `text` as the root configuration; the terrain table from it.
    void loadConfig(const std::string& text) {
        loadArmyTexts({fileText(armyFixtures() / "roster.ini"), kTestTerrains, text});
        TerrainTable::instance().load();
    }
    // loadConfig with "Maps { <continents> }", then the world.
    void loadWorld(const std::string& continents) {
        loadConfig("Maps {\n" + continents + "}\n");
        World::instance().load();
    }

    testing_support::TempDeviceRoot m_root;
};
