// savegen: starts a game of a hero class on a device root's data, or loads one of its saves, and saves
// it there as the game menu would; the saves seed the fuzzing of the save reader and the tests.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/FatalError.h"
#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/OffscreenRenderer.h"
#include "game/shell/GameData.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/SaveGame.h"
#include "platform/DeviceRoot.h"

namespace {

constexpr int kDifficulty = 1;

void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: savegen DEVICE_ROOT new CLASS\n"
                      "       savegen DEVICE_ROOT resave NAME\n"
                      "\n"
                      "Loads the device root (a folder such as build/device) the way the game starts:\n"
                      "its settings Orvane.CFG, the language, the fonts and ov.ini. \"new\" starts a\n"
                      "game of the hero class CLASS (Knight, Paladin, Sorceress, Barbarian) at\n"
                      "difficulty 1 and saves it under the first free save name; \"resave\" loads the\n"
                      "save NAME and saves it again under its name. The save's name is printed.\n"
                      "\n"
                      "A fatal error of the game prints its text on stderr. Exit status: 0 when the\n"
                      "game was saved, 1 for a fatal error, 2 for a usage error.\n");
}

[[noreturn]] void reportFatal(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::exit(1);
}

// As the game starts: the settings, the language they name and the game data.
void startUp(const std::string& root) {
    platform::setDeviceRoot(root);
    setAppFolder(u"\\");
    loadCfg(u"\\Orvane.CFG");
    setDefaultImageExtension(".s16");
    loadLanguage(getSetting("CurLanguage", "English") + ".lng.txt");
    loadGameData();
}

// As the new-game screen starts a game once the hero is chosen; the hero is named after the class.
void startGame(const NarrowString& classId) {
    MainHero& hero = MainHero::instance();
    hero.setClassName(classId);
    hero.setName(toWide(classId));
    hero.setDifficulty(kDifficulty);
    startNewGame();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp(stdout);
        return 0;
    }
    const bool fresh = argc == 4 && std::strcmp(argv[2], "new") == 0;
    const bool again = argc == 4 && std::strcmp(argv[2], "resave") == 0;
    if (!fresh && !again) {
        std::fprintf(stderr, "savegen: give a device root, then new CLASS or resave NAME\n"
                             "Try 'savegen --help'.\n");
        return 2;
    }
    setFatalErrorHook(reportFatal);
    // Pictures are made for a screen even without a window: the hero's animation holds some.
    OffscreenRenderer renderer(Size{240, 320}, 16);
    startUp(argv[1]);
    if (fresh)
        startGame(argv[3]);
    else
        loadGame(argv[3]);
    saveGame();
    std::printf("%s\n", CurrentSaveName::get().c_str());
    return 0;
}
