// The box of a band that wishes to join the hero: "Accept" takes its squad into the hero's army.
#pragma once

#include "game/world/MessageBoxForm.h"
#include "game/world/Squad.h"

class JoinOfferDialog : public MessageBoxForm {
public:
    explicit JoinOfferDialog(CountedRef<Squad> squad) : m_squad(std::move(squad)) {}

    // Every button closes the box; "Accept" first merges the squad into the hero's army.
    bool onButton(const NarrowString& button) override;

    const CountedRef<Squad>& squad() const { return m_squad; }

private:
    CountedRef<Squad> m_squad;
};
