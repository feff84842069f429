// The spell base classes: the static list, the value that configured spells read, and the combat cast.
#include "game/world/Spell.h"

#include "engine/core/FatalError.h"
#include "engine/core/LanguageTable.h"
#include "game/world/GameForm.h"
#include "game/world/ParamSource.h"

SpellBase::SpellBase(const char* id) : m_id(id), m_next(spellListHead()) {
    spellListHead() = this;
}

WideString SpellBase::displayName() const {
    return translate(m_id);
}

void Spell::load(const Dispatcher&) {}

void ValueSpell::load(const Dispatcher& node) {
    if (!readOptionalInt(&node, "Value", m_value))
        fatalError("Expected Value in spell <%s>", id().c_str());
}

bool CombatSpell::cast() {
    if (CountedRef<GameForm> form = GameForm::current()) {
        GuiMessage message("Spell");
        message.textArg = id();
        message.intArg = value();
        sendGuiMessage(form.get(), form.get(), message);
    }
    return false;
}
