// Fuzzes the loading of saved games on the default data's configuration: a file it accepts becomes the
// game in play, which saves, loads and saves again to the same bytes; a refused one leaves nothing.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/core/ConfigParser.h"
#include "engine/core/FileServices.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/MainHero.h"
#include "game/world/SaveGame.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/World.h"
#include "platform/DeviceRoot.h"

namespace {

std::filesystem::path s_root;

void check(bool condition) {
    if (!condition)
        std::abort();
}

std::string hostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The parts of ov.ini beside the source tree that holds the fuzz build, in the order the build joins
// them (blocks reopen, so parsing them one after the other gives the joined file).
void readDefaultConfiguration() {
    const std::filesystem::path source =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path();
    std::vector<std::filesystem::path> parts;
    for (const auto& entry : std::filesystem::directory_iterator(source / "data" / "ov"))
        if (entry.path().extension() == ".ini")
            parts.push_back(entry.path());
    std::sort(parts.begin(), parts.end());
    RootDispatcher& root = createRootDispatcher();
    for (const auto& part : parts) {
        ReadBuffer text = bufferFromText(hostFile(part));
        parseConfig(&root, text);
    }
    loadArmyDefs();
    TerrainTable::instance().load();
}

void removeRoot() {
    std::error_code ec;
    std::filesystem::remove_all(s_root, ec);
}

void setUp() {
    s_root = std::filesystem::temp_directory_path() / ("orvane-fuzz-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_root);
    std::atexit(removeRoot);
    platform::setDeviceRoot(s_root.string());
    setAppFolder(u"\\");
    readDefaultConfiguration();
}

void resetGame() {
    World::instance().clear();
    MainHero::instance() = MainHero();
    resetSaveName();
}

// The accepted game saves, and what it saved loads and saves again alike.
void checkRoundTrip() {
    try {
        CurrentSaveName::set("once");
        saveGame();
        const std::string once = hostFile(s_root / "once.sav");
        loadGame("once");
        CurrentSaveName::set("twice");
        saveGame();
        check(hostFile(s_root / "twice.sav") == once);
    } catch (const FuzzFatal&) {
        std::abort(); // a game that loaded must save, and what it saved must load
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool ready = (setUp(), true);
    (void)ready;
    std::ofstream(s_root / "input.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), long(size));
    runFuzzInput([] {
        bool accepted = false;
        try {
            loadGame("input");
            accepted = true;
        } catch (const FuzzFatal&) {
            check(World::instance().count() == 0 && CurrentSaveName::get().empty());
        }
        if (accepted)
            checkRoundTrip();
    });
    resetGame();
    return 0;
}
