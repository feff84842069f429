// savegen: starts a game of a hero class on a device root's data, or loads one of its saves, and saves
// it there as the game menu would; the saves seed the fuzzing of the save reader and the tests. Its
// loop mode plays a loaded game on and saves it over and over, for the test that kills it meanwhile.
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
#include "game/world/TimeSystem.h"
#include "platform/DeviceRoot.h"

namespace {

constexpr int kDifficulty = 1;

void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: savegen DEVICE_ROOT new CLASS\n"
                      "       savegen DEVICE_ROOT resave NAME\n"
                      "       savegen DEVICE_ROOT loop NAME COUNT\n"
                      "\n"
                      "Loads the device root (a folder such as build/device) the way the game starts:\n"
                      "its settings Orvane.CFG, the language, the fonts and ov.ini. \"new\" starts a\n"
                      "game of the hero class CLASS (Knight, Paladin, Sorceress, Barbarian) at\n"
                      "difficulty 1 and saves it under the first free save name; \"resave\" loads the\n"
                      "save NAME and saves it again under its name. The save's name is printed.\n"
                      "\n"
                      "\"loop\" loads the save NAME, prints \"loaded DAYS STEPS\" (the days left and\n"
                      "the steps of the day), then COUNT times lets the hero wait a step, prints\n"
                      "\"saving DAYS STEPS\", saves the game under its name and prints \"saved\"; every\n"
                      "line is written out at once.\n"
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

// The time of the game in play, which every step moves on: "<days left> <steps of the day>".
void printTime(const char* what) {
    const TimeSystem& time = TimeSystem::instance();
    std::printf("%s %d %d\n", what, time.daysLeft(), time.stepsToday());
    std::fflush(stdout);
}

// Plays the loaded game on a step at a time (the hero waits on his cell) and saves after each step.
void playAndSave(long rounds) {
    printTime("loaded");
    for (long i = 0; i < rounds; ++i) {
        MainHero& hero = MainHero::instance();
        hero.moveTo(hero.position());
        printTime("saving");
        saveGame();
        std::printf("saved\n");
        std::fflush(stdout);
    }
}

// The number of rounds of the loop mode; -1 when the text is none.
long roundCount(const char* text) {
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    return *text && !*end && count >= 0 ? count : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp(stdout);
        return 0;
    }
    const bool fresh = argc == 4 && std::strcmp(argv[2], "new") == 0;
    const bool again = argc == 4 && std::strcmp(argv[2], "resave") == 0;
    const long rounds = argc == 5 && std::strcmp(argv[2], "loop") == 0 ? roundCount(argv[4]) : -1;
    if (!fresh && !again && rounds < 0) {
        std::fprintf(stderr, "savegen: give a device root, then new CLASS, resave NAME or loop NAME COUNT\n"
                             "Try 'savegen --help'.\n");
        return 2;
    }
    setFatalErrorHook(reportFatal);
    // Pictures are made for a screen even without a window: the hero's animation holds some.
    OffscreenRenderer renderer(Size{240, 320}, 16);
    startUp(argv[1]);
    if (fresh) {
        startGame(argv[3]);
    } else {
        loadGame(argv[3]);
        if (rounds >= 0) {
            playAndSave(rounds);
            return 0;
        }
    }
    saveGame();
    std::printf("%s\n", CurrentSaveName::get().c_str());
    return 0;
}
