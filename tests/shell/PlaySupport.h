// A game in this process on a copy of the default data set with the template settings, started on the
// adventure screen, and the player's ways into its screens: taps on widgets, GUI keys, saves made on
// given dates.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameRunSupport.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/CurrentSaveName.h"
#include "game/world/GameMaps.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/NewGame.h"
#include "game/world/SaveGame.h"
#include "game/world/TimeSystem.h"
#include "game/world/World.h"
#include "platform/Time.h"

class PlayTest : public GameRunTest {
public:
    // The active screen's root form.
    static Container& activeForm() {
        auto* form = dynamic_cast<Container*>(guiManager()->activeScreen()->rootForm().get());
        EXPECT_NE(form, nullptr);
        return *form;
    }

protected:
    void SetUp() override {
        GameRunTest::SetUp();
        std::filesystem::copy_file(SETTINGS_TEMPLATE, device.path() / "root" / "Orvane.CFG",
                                   std::filesystem::copy_options::overwrite_existing);
        resetGame();
    }
    void TearDown() override {
        app().setActiveScreen(nullptr);
        resetGame();
        platform::resetClock();
        GameRunTest::TearDown();
    }
    static void resetGame() {
        World::instance().clear();
        MainHero::instance() = MainHero();
        resetSaveName();
    }

    // A new game on the shipped maps, on the adventure screen.
    void newGame(const char* heroClass = "Knight", int difficulty = 1) {
        MainHero& hero = MainHero::instance();
        hero.setClassName(heroClass);
        hero.setName(u"Rowan");
        hero.setDifficulty(difficulty);
        restoreShippedMaps();
        startNewGame();
        switchScreen(adventureScreen());
    }
    // The hero at sea in a boat of his own on the free water cell nearest to him, continent 1 known too.
    static void sailAtSea() {
        MainHero& hero = MainHero::instance();
        CountedRef<Location> here = hero.location();
        Point best{-1, -1};
        for (int y = 0; y < kMapSide; ++y)
            for (int x = 0; x < kMapSide; ++x) {
                TerrainKind kind = TerrainTable::instance().kind(here->grid()->cell({x, y}) & kCellKindMask);
                bool free = !here->objectAt({x, y});
                if ((kind.flags & kTerrainSwim) && free &&
                    (best.x < 0 ||
                     chebyshevDistance({x, y}, hero.position()) < chebyshevDistance(best, hero.position())))
                    best = {x, y};
            }
        ASSERT_GE(best.x, 0) << "the continent has water";
        hero.setPosition(best);
        hero.createBoat(best);
        hero.setTravelMode(TravelMode::Water);
        hero.setContinentKnown(1);
    }
    // The game in play saved under a new name on that day at 9:07 (month and day from 1).
    static NarrowString saveOn(int year, int month, int day, int hour = 9, int minute = 7) {
        SYSTEMTIME when{};
        when.wYear = WORD(year);
        when.wMonth = WORD(month);
        when.wDay = WORD(day);
        when.wHour = WORD(hour);
        when.wMinute = WORD(minute);
        platform::setVirtualLocalTime(when);
        resetSaveName();
        saveGame();
        return CurrentSaveName::get();
    }

    // The front pop-up of the active screen's form, or the form itself when none is open.
    static Container& front() {
        Container& form = activeForm();
        for (const CountedRef<Widget>& child : form.children())
            if (auto* popup = dynamic_cast<PopupForm*>(child.get()))
                return *popup;
        return form;
    }
    template <typename T> static T* frontAs() { return dynamic_cast<T*>(&front()); }
    // A tap on the centre of the named child of the front pop-up (or of the form).
    static void tapChild(const char* name) {
        CountedRef<Widget> child = front().findChild(name);
        ASSERT_TRUE(child) << name;
        Point p = child->bounds().center();
        platform::headless::tap(p.x, p.y, platform::headless::Coords::Landscape);
    }
    static void pressEsc() { platform::headless::pressKey(VK_ESCAPE); }

    // Saves the shown screen into the build folder under the name, when the folder is known.
    static void saveShot(const std::string& name) {
        if (const char* dir = std::getenv("ORVANE_BINARY_DIR")) {
            EXPECT_TRUE(platform::headless::saveDisplayPng(std::string(dir) + "/" + name));
        }
    }
};
