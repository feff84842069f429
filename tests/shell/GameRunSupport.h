// A whole game in the test process: its static objects, its start-up on a copy of the default data
// set, its own message loop driven step by step, and the reset of everything it set up.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/FileServices.h"
#include "engine/core/LanguageTable.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/AnimationTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/RleSprite.h"
#include "engine/graphics/RotatedSprite.h"
#include "engine/graphics/ScreenMode.h"
#include "engine/gui/GuiManager.h"
#include "game/combat/BattleSession.h"
#include "game/combat/CastleSiege.h"
#include "game/combat/TacticsMap.h"
#include "game/shell/Credits.h"
#include "game/shell/GameApp.h"
#include "game/shell/GamePointerSink.h"
#include "game/shell/GameResources.h"
#include "game/shell/RetryFileOpener.h"
#include "game/shell/StartMenu.h"
#include "game/world/CastleObj.h"
#include "game/world/CastleOwner.h"
#include "game/world/CommandKeys.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/NewGame.h"
#include "game/world/SpellSystem.h"
#include "game/world/TerrainTable.h"
#include "game/world/UnitTables.h"
#include "game/world/VillainRegistry.h"
#include "game/world/World.h"
#include "platform/Headless.h"
#include "tests/support/TempFolder.h"

// Everything the start-up sets, back to how a fresh process has it.
inline void resetGameState() {
    clearImageCache();
    clearFontRegistry();
    resetAnimations();
    resetLanguageTable();
    resetResourceRegistry();
    resetRotatedSpriteOrigin();
    releaseRootDispatcher();
    clearArmyDefs();
    SpellSystem::instance().clear();
    TerrainTable::instance().reset();
    battleSession() = BattleSession();
    setBesiegedCastle(nullptr);
    TacticsMap::clear();
    resetCommandKeys();
    resetGuiKeys();
    resetStartMenuCredits();
    setScreenFlags(kFlipScreen, false);
    setMirrorDrawMode(kDrawNormal);
    setGuiFlags(kGuiFlagNoHover, false);
    setDefaultImageExtension(".tga");
    setFileOpener(nullptr);
    setAppFolder(u"");
    setRedrawFlag(false);
}

// A new game of the class on the shipped maps, as the new-game screen starts one: the hero Rowan at
// the second difficulty.
inline void startShippedGame(const char* heroClass) {
    MainHero& hero = MainHero::instance();
    hero.setClassName(heroClass);
    hero.setName(u"Rowan");
    hero.setDifficulty(1);
    restoreShippedMaps();
    startNewGame();
}

// The first castle of the first continent whose owner has that tag ("Mon", "Vil").
inline CountedRef<CastleObj> firstCastleOf(const char* tag) {
    const Location& first = *World::instance().location(0);
    for (int i = 0; i < first.castleCount(); ++i) {
        CountedRef<CastleObj> castle = castleAt(first, i);
        if (castle->owner()->tag() == tag)
            return castle;
    }
    return nullptr;
}

// The gold a beaten army of that text ("Unit:count,...") brings: each creature's kill gold.
inline int spoilsOf(const NarrowString& armyText) {
    CountedRef<Army> army = makeRef<Army>();
    army->parse(armyText);
    int gold = 0;
    for (int i = 0; i < Army::kSlots; ++i)
        if (CountedRef<Squad> squad = army->squad(i))
            gold += squad->count() * squad->unit().killGold;
    return gold;
}

// What a game in play holds, let go: its villains, continents and hero.
inline void endGame() {
    VillainRegistry::instance().clear();
    World::instance().clear();
    MainHero::instance() = MainHero();
}

// An input script file without its "shot" lines, for a run in the test's process.
inline std::string scriptWithoutShots(const char* path) {
    std::ifstream in(path);
    std::string script;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("shot ", 0) != 0)
            script += line + "\n";
    return script;
}

// The game's static objects, in the order the program builds them.
struct GameStatics {
    GamePointerSink pointerSink;
    RetryFileOpener fileOpener;
    GameApp application{fileOpener};
};

// The landscape pixel (x, y) of the display, as the player sees it.
inline std::uint16_t shownPixel(int x, int y) {
    const platform::DisplayMemory& d = platform::headless::display();
    return d.pixels[static_cast<size_t>(d.height - 1 - x) * d.width + y];
}

// The shown pixels of a rectangle, row by row.
inline std::vector<std::uint16_t> shownRegion(const Rect& r) {
    std::vector<std::uint16_t> pixels;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            pixels.push_back(shownPixel(x, y));
    return pixels;
}

// The pixels of one 48 x 48 cell of the shown screen. Pictures land one column right of their
// point, so the cell's first column shows its left neighbour's last: it is left out.
inline std::vector<std::uint16_t> shownCell(Point corner) {
    std::vector<std::uint16_t> pixels;
    for (int y = corner.y; y < corner.y + 48; ++y)
        for (int x = corner.x + 1; x < corner.x + 48; ++x)
            pixels.push_back(shownPixel(x, y));
    return pixels;
}

// What the pictures drawn alone at the screen's corner, each over the one before, show in a cell's
// place.
inline std::vector<std::uint16_t> picturesAlone(std::vector<NarrowString> names) {
    class Pictures : public Drawable {
    public:
        explicit Pictures(std::vector<NarrowString> list) : m_names(std::move(list)) {}
        void draw() override {
            for (const NarrowString& name : m_names)
                getImage(name)->draw({0, 0}, kDrawNormal);
        }

    private:
        std::vector<NarrowString> m_names;
    };
    renderFrame(makeRef<Pictures>(std::move(names)).get());
    return shownCell({0, 0});
}

// A tap of the pen at the point of the landscape screen, as the player sees it.
inline void tapScreen(Point p) {
    platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
}

// Saves the display as <build>/<name> for the report of the run.
inline void saveRunShot(const char* name) {
    if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
        EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + name));
    }
}

// A new game of a Knight named Rowan on the second difficulty, on the shipped maps.
inline void startKnightsGame() {
    startShippedGame("Knight");
}

// The credits pop-ups open over the start menu, topmost first.
inline std::vector<CreditsForm*> openCredits() {
    std::vector<CreditsForm*> open;
    if (auto* form = dynamic_cast<Container*>(startMenuScreen().rootForm().get()))
        for (const CountedRef<Widget>& child : form->children())
            if (auto* credits = dynamic_cast<CreditsForm*>(child.get()))
                open.push_back(credits);
    return open;
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        testing_support::copyDeviceData(DEVICE_ROOT, device.path() / "root");
        registerGameResources();
        setStartupRecord(nullptr, SW_SHOW);
        game = std::make_unique<GameStatics>();
    }
    void TearDown() override {
        stop();
        resetGameState();
        platform::headless::reset();
    }

    GameApp& app() { return game->application; }

    bool start() {
        started = app().init();
        return started;
    }
    void stop() {
        if (!game)
            return;
        app().setActiveScreen(nullptr);
        if (started)
            app().destroy();
        game.reset();
        started = false;
    }
    // A fresh process on the same device files.
    void restart() {
        stop();
        resetGameState();
        platform::headless::reset();
        registerGameResources();
        game = std::make_unique<GameStatics>();
    }

    // Runs the game's own loop; each step runs when the game waits for input (everything before it
    // dispatched and drawn). After the last step the loop ends as when an input script ends.
    void play(std::vector<std::function<void()>> steps) {
        const size_t count = steps.size();
        EXPECT_EQ(playSteps(std::move(steps)), count) << "the game ended before its last step";
    }
    // The same, telling how many steps ran: a step that ends the program leaves the rest unrun.
    size_t playSteps(std::vector<std::function<void()>> steps) {
        size_t next = 0;
        platform::headless::setIdleHandler([&] {
            if (next >= steps.size())
                return false;
            steps[next++]();
            return true;
        });
        app().run();
        platform::headless::setIdleHandler(nullptr);
        return next;
    }
    // `n` timer ticks of virtual time pass before the next step.
    static void ticks(int n) { platform::headless::scheduleAdvance(static_cast<DWORD>(n) * kTickPeriodMs); }

    // Replaces the settings line that starts with `key` + "=" (appends one when there is none).
    void setSettingsLine(const std::string& key, const std::string& value) {
        std::string text = device.get("Orvane.CFG");
        size_t at = text.find("\n" + key + "=");
        std::string line = key + "=" + value;
        if (at == std::string::npos) {
            text += line + "\n";
        } else {
            size_t end = text.find('\n', at + 1);
            text.replace(at + 1, end - at - 1, line);
        }
        device.put("Orvane.CFG", text);
    }

    testing_support::TempDeviceRoot device;
    std::unique_ptr<GameStatics> game;
    bool started = false;
};
