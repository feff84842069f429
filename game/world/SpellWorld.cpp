// What the spell system does over the world: the spread of spells over every continent's towns, and
// the notice that names the spell teacher's cell.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/LanguageTable.h"
#include "game/world/Location.h"
#include "game/world/MessageBoxForm.h"
#include "game/world/SpellSystem.h"
#include "game/world/TextFormat.h"
#include "game/world/World.h"

namespace {

// The spell teacher of the first continent.
constexpr char kTeacher[] = "Velmora";

// Both numbers are found in the translated text before either is replaced, so a teacher's x that
// reads "19" is never taken for the y; a "19" that overlaps the "11" is not the y either.
void nameTeacherCell(WideString& text, Point cell) {
    constexpr size_t npos = WideString::npos;
    const size_t atX = text.find(u"11");
    size_t atY = text.find(u"19");
    if (atX != npos && atY != npos && atY < atX + 2 && atX < atY + 2)
        atY = text.find(u"19", atX + 2);
    std::vector<std::pair<size_t, int>> parts;
    if (atX != npos)
        parts.push_back({atX, cell.x});
    if (atY != npos)
        parts.push_back({atY, cell.y});
    // The later one first, so the earlier position still holds.
    std::sort(parts.begin(), parts.end(), std::greater<>());
    for (const auto& [at, value] : parts)
        text.replace(at, 2, wideDecimal(value));
}

} // namespace

void SpellSystem::distributeTownSpells() const {
    // The towns are held here for the whole spread.
    std::vector<CountedRef<MapObj>> held;
    std::vector<Town> towns;
    World& world = World::instance();
    for (int i = 0; i < world.count(); ++i) {
        CountedRef<Location> continent = world.location(i);
        for (int j = 0; j < continent->townCount(); ++j) {
            CountedRef<MapObj> town = continent->town(j);
            if (auto* seller = dynamic_cast<SpellSeller*>(town.get())) {
                held.push_back(town);
                towns.push_back({seller, town->id()});
            }
        }
    }
    distributeSpells(towns);
}

void showCantCastSpells() {
    WideString text = translate("You cant cast spells");
    if (CountedRef<Location> first = World::instance().location(0))
        if (CountedRef<MapObj> teacher = first->findObject(kTeacher))
            nameTeacherCell(text, teacher->position());
    if (CountedRef<InfoBox> box = openMessageBox<InfoBox>(text, "Continue", "Img\\Army\\Gnomes.Layer 4"))
        box->setJustify("LT");
}
