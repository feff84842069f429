/*
 * Plays the towns script part by part and prints the game's state after each, so a route can be
 * read from the output. Script lines gather in a buffer until a `# == ` line names them; the
 * buffer is then run, the app runs until it returns, and the hero, the steps and days, and the
 * front child's contents are printed. It asserts only that the game starts and that each part is
 * accepted by the script runner.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameRunSupport.h"
#include "game/shell/AdventureScreen.h"
#include "game/world/CastleObj.h"
#include "game/world/GameForm.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/TownMapObj.h"
#include "game/world/World.h"
#include "platform/Script.h"
#include "game/world/TimeSystem.h"

namespace {

class TownsRoute : public GameRunTest {};

TEST_F(TownsRoute, Explore) {
    ASSERT_TRUE(start());
    std::ifstream in(TOWNS_SCRIPT);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::istringstream lines(all);
    std::string part, line;
    auto runPart = [&](const std::string& name) {
        std::string error;
        ASSERT_TRUE(platform::runScriptText(part, error)) << error;
        app().run();
        part.clear();
        MainHero& h = MainHero::instance();
        CountedRef<GameForm> form = GameForm::current();
        std::string front = form && !form->children().empty() ? typeid(*form->children().front()).name() : "-";
        if (form && !form->children().empty())
            if (auto* c = dynamic_cast<Container*>(form->children().front().get()))
                for (auto& ch : c->children())
                    printf("     %s %d,%d,%d,%d\n", ch->name().c_str(), ch->bounds().x, ch->bounds().y, ch->bounds().w, ch->bounds().h);
        printf("   steps %d days %d front %s\n", TimeSystem::instance().stepsToday(), TimeSystem::instance().daysLeft(), front.c_str());
        printf("== %s: hero %d,%d gold %d spells %d boat %d contract %d form %s children %zu\n", name.c_str(),
               h.position().x, h.position().y, h.gold(), h.spells()->total(), h.hasBoat(), h.contract(),
               form ? typeid(*form).name() : "-", form ? form->children().size() : 0);
    };
    while (std::getline(lines, line)) {
        // The header comes after the lines it names, and its prefix is five characters long: `# ==
        // town` runs the gathered lines as "town".
        if (line.rfind("# == ", 0) == 0)
            runPart(line.substr(5));
        else
            part += line + "\n";
    }
}

} // namespace
