// Taking squads out of a castle's garrison.
#include "game/world/RemoveGarrisonForm.h"

#include "engine/core/LanguageTable.h"
#include "game/world/AddGarrisonForm.h"
#include "game/world/MainHero.h"
#include "game/world/TextFormat.h"

// Moves squads from a castle's garrison into the hero's army, one slot per press. refresh()
// derives each slot's caption and enabled state from the garrison, and pressItem() calls it again
// after a move so that the list stays true. A missing garrison reads as empty slots.
void RemoveGarrisonForm::refresh() {
    if (!castle())
        return;
    const CountedRef<Army>& garrison = castle()->garrison();
    for (int slot = 0; slot < Army::kSlots; ++slot) {
        CountedRef<Squad> squad = garrison ? garrison->squad(slot) : nullptr;
        if (!squad) {
            setItem(slot, translate("N/A"), false);
            continue;
        }
        WideString text = translate("<UNIT>: <N>");
        replacePlaceholder(text, u"<UNIT>", squad->name());
        replacePlaceholderInt(text, u"<N>", squad->count());
        setItem(slot, text, true);
    }
}

CountedRef<Form> RemoveGarrisonForm::otherForm() const {
    CountedRef<AddGarrisonForm> other = makeRef<AddGarrisonForm>(castle());
    other->loadForm();
    return other.get();
}

void RemoveGarrisonForm::pressItem(int slot) {
    const CountedRef<Army>& garrison = castle() ? castle()->garrison() : nullptr;
    CountedRef<Squad> squad = garrison ? garrison->squad(slot) : nullptr;
    MainHero& hero = MainHero::instance();
    // Both checks come before any change, so a refused press leaves garrison and army untouched.
    if (!squad || !hero.army()->canTake(squad->unit().id))
        return;
    hero.army()->merge(squad);
    garrison->removeSquad(slot);
    refresh();
    // Looked up again in the army, since the control check must count the units he already had
    // together with the new ones.
    CountedRef<Squad> led = hero.army()->findByUnit(squad->unit().id);
    if (led && led->isOutOfControl())
        hero.warnOutOfControl();
}
