// Fuzzes the settings file as the game reads it: its sections and resource lines, the languages they
// name, the GUI's and the adventure's key bindings and the settings of the start-up; a file the game
// writes back reads as the settings it held, and writing it again changes no byte.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/FileServices.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/gui/Keys.h"
#include "fuzz/FuzzFatal.h"
#include "game/world/CommandKeys.h"
#include "platform/DeviceRoot.h"

namespace {

std::filesystem::path s_root;

void check(bool condition) {
    if (!condition)
        std::abort();
}

std::string settingsFile() {
    std::ifstream in(s_root / "Orvane.CFG", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void removeRoot() {
    std::error_code ec;
    std::filesystem::remove_all(s_root, ec);
}

// Every input writes and renames files: in memory when the host has a memory file system, where a
// rename over a file costs no flush to the disk.
std::filesystem::path scratchFolder() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

void setUp() {
    s_root = scratchFolder() / ("orvane-fuzz-settings-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_root);
    std::atexit(removeRoot);
    platform::setDeviceRoot(s_root.string());
}

// What the start-up reads after the settings: the languages, the key bindings, the screen, renderer,
// language and animation settings (a missing one is stored with its default, to be written back).
void readAsTheGameStarts() {
    for (int i = 0; i < languageCount(); ++i)
        languageHasText(i);
    resetGuiKeys();
    loadGuiKeyBindings();
    resetCommandKeys();
    loadCommandKeyBindings();
    for (int command = 0; command < kCommandCount; ++command)
        check(keyOfCommand(command) <= kNoKey);
    for (const char* key : {"ScrWidth", "ScrHeight", "Renderer", "FlipScreen", "Animation"})
        getSetting(key, "0");
    selectLanguage(getSetting("CurLanguage", "English"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static bool ready = (setUp(), true);
    (void)ready;
    std::ofstream(s_root / "Orvane.CFG", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), long(size));
    runFuzzInput([] {
        resetResourceRegistry();
        setAppFolder(u"\\");
        loadCfg(u"\\Orvane.CFG");
        readAsTheGameStarts();
        const auto settings = resourceRegistry().settings;
        try {
            saveSettings();
            const std::string once = settingsFile();
            loadCfg(u"\\Orvane.CFG");
            check(resourceRegistry().settings == settings);
            saveSettings();
            check(settingsFile() == once);
        } catch (const FuzzFatal&) {
            std::abort(); // settings that were read must write and read again
        }
    });
    resetResourceRegistry();
    resetGuiKeys();
    resetCommandKeys();
    return 0;
}
