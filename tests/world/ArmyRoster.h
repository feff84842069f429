// Test helper: the fixture roster (tests/fixtures/army/roster.ini) loaded as the game loads ov.ini.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/ConfigParser.h"
#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/UnitProviders.h"
#include "game/world/UnitTables.h"

inline std::filesystem::path armyFixtures() {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/fixtures/army";
}

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parses the texts one after the other into a new root and loads the unit tables from it.
inline void loadArmyTexts(const std::vector<std::string>& texts) {
    RootDispatcher& root = createRootDispatcher();
    for (const std::string& text : texts) {
        ReadBuffer buffer = bufferFromText(text);
        parseConfig(&root, buffer);
    }
    loadArmyDefs();
}

// The roster, with an overlay parsed over it (blocks reopen, new keys add).
inline void loadRoster(const std::string& overlay = {}) {
    loadArmyTexts({fileText(armyFixtures() / "roster.ini"), overlay});
}

// Every test starts from nothing and leaves nothing behind.
class ArmyTest : public ::testing::Test {
protected:
    void TearDown() override {
        clearArmyDefs();
        releaseRootDispatcher();
        resetAnimations();
        resetLanguageTable();
        setLeadershipProvider(nullptr);
        setUnitOfWeekProvider(nullptr);
    }
};
