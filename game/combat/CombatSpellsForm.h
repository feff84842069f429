// CombatSpellsForm: the pop-up of the combat spells the hero's book holds, one line per spell with
// its copies; choosing a line casts the spell, which the battle form then aims.
#pragma once

#include "engine/gui/PopupForm.h"
#include "game/world/Spell.h"
#include "game/world/SpellContainer.h"

class CombatSpellsForm : public ClosablePopupForm {
public:
    // A new pop-up on the current game form, loaded from "CombatSpells"; nothing without a form.
    static void open();

    // The header, "Cancel", and "CItem<i>" for every combat slot: "<spell>: <copies>", enabled only
    // for a spell the book holds.
    void onLoaded() override;
    // "Cancel" closes; "CItem<digit>" closes and casts that slot's spell.
    bool handleMessage(GuiMessage& message) override;

private:
    // The slot's spell, or null for a slot without one or one past the combat spells.
    SpellBase* slotSpell(int slot) const;

    CountedRef<SpellContainer> m_book;
};
