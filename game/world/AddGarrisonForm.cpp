// Stationing squads of the hero's army in a castle.
#include "game/world/AddGarrisonForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/MainHero.h"
#include "game/world/RemoveGarrisonForm.h"
#include "game/world/TextFormat.h"

namespace {

// The hero keeps at least one squad.
bool heroCanSpareASquad() {
    // Moves squads from the hero's army into a castle's garrison for gold. Each army slot has one
    // item, and the same three conditions (enough gold, room in the garrison, another squad left
    // to the hero) decide both whether the item is enabled and whether a press goes through. After
    // a move the list is built again, because removing a squad shifts the later ones to lower
    // slots.
    return MainHero::instance().army()->squadCount() > 1;
}

} // namespace

std::int64_t AddGarrisonForm::stationingCost(const Squad& squad) {
    // Widened before multiplying, so that a large squad of a costly unit cannot overflow an int.
    return std::int64_t(squad.count()) * squad.unit().pay;
}

bool AddGarrisonForm::canStation(const Squad& squad) const {
    const CountedRef<Army>& garrison = castle()->garrison();
    // A castle without a garrison passes, since pressItem gives it an empty army, which has room
    // for any unit.
    return MainHero::instance().gold() >= stationingCost(squad) &&
           (!garrison || garrison->canTake(squad.unit().id)) && heroCanSpareASquad();
}

void AddGarrisonForm::refresh() {
    if (!castle())
        return;
    MainHero& hero = MainHero::instance();
    for (int slot = 0; slot < Army::kSlots; ++slot) {
        CountedRef<Squad> squad = hero.army()->squad(slot);
        if (!squad) {
            setItem(slot, translate("N/A"), false);
            continue;
        }
        WideString text = translate("<UNIT>: <N> gold");
        replacePlaceholder(text, u"<UNIT>", squad->name());
        replacePlaceholder(text, u"<N>", wideDecimal(stationingCost(*squad)));
        setItem(slot, text, canStation(*squad));
    }
    showHallGold(*this, hero.gold());
}

CountedRef<Form> AddGarrisonForm::otherForm() const {
    CountedRef<RemoveGarrisonForm> other = makeRef<RemoveGarrisonForm>(castle());
    other->loadForm();
    return other.get();
}

void AddGarrisonForm::pressItem(int slot) {
    MainHero& hero = MainHero::instance();
    if (!castle() || !heroCanSpareASquad())
        return;
    CountedRef<Squad> squad = hero.army()->squad(slot);
    if (!squad)
        return;
    if (!castle()->garrison())
        castle()->setGarrison(makeRef<Army>());
    const std::int64_t cost = stationingCost(*squad);
    if (!castle()->garrison()->canTake(squad->unit().id) || hero.gold() < cost)
        return;
    hero.addGold(-int(cost));
    // The garrison either takes this very object or only adds its count to a squad of the same
    // unit; clearing the hero's slot afterwards is right in both cases.
    castle()->garrison()->merge(squad);
    hero.army()->removeSquad(slot);
    refresh();
}
