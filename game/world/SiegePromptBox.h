// The question a castle asks the hero at its gates: who holds it, and whether to lay siege.
#pragma once

#include "game/world/CastleObj.h"
#include "game/world/MessageBoxForm.h"

class CastleOwner;

class SiegePromptBox : public MessageBoxForm {
public:
    explicit SiegePromptBox(const CountedRef<CastleObj>& castle) : m_castle(castle) {}

    const CountedRef<CastleObj>& castle() const { return m_castle; }

    // "Yes" with siege weapons starts the siege (the box stays until the battle's screen takes it
    // away); without them it says what is missing. Any other answer closes the box.
    bool onButton(const NarrowString& button) override;

private:
    CountedRef<CastleObj> m_castle;
};

// The siege question for the owner's castle over the current game form; nothing without one.
void askSiege(CastleOwner& owner);
