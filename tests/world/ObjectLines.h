// Test helper: a continent's objects as lines of text, one each: kind, id, cell, and the fields of the
// towns, dwellings and wandering armies and which boat is the hero's.
#pragma once

#include <string>
#include <vector>

#include "game/world/EnemyArmy.h"
#include "game/world/Location.h"
#include "game/world/MainHero.h"
#include "game/world/RecruitDwelling.h"
#include "game/world/TownMapObj.h"

inline std::vector<std::string> objectLines(const Location& location) {
    std::vector<std::string> lines;
    for (int i = 0; i < location.objectCount(); ++i) {
        MapObj& object = *location.object(i);
        std::string line = object.factory().key() + " '" + object.id() + "' " + std::to_string(object.x()) +
                           "," + std::to_string(object.y());
        if (auto* town = dynamic_cast<TownMapObj*>(&object))
            line += " " + town->castle() + " " + town->soldSpell() + (town->isVisited() ? " visited" : "");
        if (auto* dwelling = dynamic_cast<RecruitDwelling*>(&object))
            line += " " + dwelling->unitId() + " " + std::to_string(dwelling->available());
        if (auto* army = dynamic_cast<EnemyArmy*>(&object))
            line += " [" + army->army()->toText() + "]";
        if (&object == MainHero::instance().boat().get())
            line += " the hero's";
        lines.push_back(line);
    }
    return lines;
}
