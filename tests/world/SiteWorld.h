// Test helper: a world of small grass continents on the fixture roster, the hero, and a game form
// with the device's font on which the sites open their boxes; every test leaves them all empty.
#pragma once

#include <string>
#include <vector>

#include "engine/core/LanguageTable.h"
#include "engine/graphics/AnimationTable.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/MapGrid.h"
#include "game/world/TerrainTable.h"
#include "game/world/World.h"
#include "tests/world/ArmyRoster.h"
#include "tests/world/ConfigText.h"
#include "tests/world/MessageBoxTestSupport.h"

// Kind 0 water, 3 grass.
inline const char* const kSiteTerrains = "Terrains {\n"
                                         "  0 { Swim = 1 Bridge = 1 }\n"
                                         "  3 { Walk = 1 }\n"
                                         "}\n";

// The continents' ids, by index.
inline const char* const kSiteContinents[] = {"Vale", "Fen", "Moor", "Crag"};

class SiteTest : public MessageBoxTest {
protected:
    void TearDown() override {
        MainHero::instance() = MainHero();
        World::instance().clear();
        TerrainTable::instance().reset();
        clearArmyDefs();
        releaseRootDispatcher();
        resetAnimations();
        resetLanguageTable();
        MessageBoxTest::TearDown();
    }

    // The roster, the terrains and `config` as the root configuration; `continents` grass continents
    // with their arrival cells at (1, 1), their map icons "Img\Inv\<id>" and two legends (five
    // Peasants three times in four, else two Archers), or none with `legends` off; the hero on
    // continent 0.
    void loadSites(const std::string& config = {}, int continents = 2, bool legends = true) {
        loadArmyTexts({fileText(armyFixtures() / "roster.ini"), kSiteTerrains, config});
        TerrainTable::instance().load();
        LocationList list;
        for (int i = 0; i < continents; ++i) {
            CountedRef<Location> location = makeRef<Location>();
            std::string id = kSiteContinents[i];
            std::string header = "X0 = 1 Y0 = 1 EnemyIcon = \"E\" MapIcon = \"Img\\\\Inv\\\\" + id + "\"\n";
            if (legends)
                header += "Enemies { StdDef = \"0\" CastleDef = \"1\" Legends {\n"
                          "  0 { Weight = 3 Peasants { Count = 5 } }\n"
                          "  1 { Weight = 1 Archers { Count = 2 } }\n"
                          "} }\n";
            location->loadHeader(i, id, parsedConfig(header));
            CountedRef<MapGrid> grid = makeRef<MapGrid>();
            for (int y = 0; y < kMapSide; ++y)
                for (int x = 0; x < kMapSide; ++x)
                    grid->setTerrain({x, y}, 3);
            location->setGrid(grid);
            list.push_back(location);
        }
        World::instance().assign(std::move(list));
        MainHero::instance() = MainHero();
    }

    static Location& continent(int i) { return *World::instance().location(i); }

    // A new object of the kind at the cell of continent `index`.
    template <typename Kind> CountedRef<Kind> put(Point cell, int index = 0) {
        CountedRef<Kind> object = makeRef<Kind>();
        object->setPosition(cell);
        continent(index).addObject(object);
        return object;
    }
    static bool onMap(const MapObj& object) {
        Location& location = continent(object.continent());
        for (int i = 0; i < location.objectCount(); ++i)
            if (location.object(i).get() == &object)
                return true;
        return false;
    }

    // The boxes open on the game form, front first.
    std::vector<CountedRef<MessageBoxForm>> boxes() const {
        std::vector<CountedRef<MessageBoxForm>> out;
        for (const CountedRef<Widget>& child : form->children())
            if (auto* box = dynamic_cast<MessageBoxForm*>(child.get()))
                out.emplace_back(box);
        return out;
    }
    CountedRef<MessageBoxForm> frontBox() const {
        auto open = boxes();
        return open.empty() ? nullptr : open.front();
    }
    static WideString textOf(MessageBoxForm& box) { return box.findChild("StaticText")->text(); }
    // The box's picture, or null without one.
    static CountedRef<RleSprite> pictureOf(MessageBoxForm& box) {
        for (const CountedRef<Widget>& child : box.children())
            if (auto* image = dynamic_cast<Image*>(child.get()))
                return image->image();
        return nullptr;
    }
    // Presses the box's button as the player's tap does.
    static void press(MessageBoxForm& box, const NarrowString& button) {
        GuiMessage message("Button");
        sendGuiMessage(box.findChild(button).get(), &box, message);
    }
};
