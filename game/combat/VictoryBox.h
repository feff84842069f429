// VictoryBox: the report of a won battle; its only button, "Continue", leaves the battle.
#pragma once

#include "game/world/MessageBoxForm.h"

class BattleForm;

class VictoryBox : public MessageBoxForm {
public:
    explicit VictoryBox(BattleForm& form) : m_form(&form) {}

    // Leaves the battle; the box stays, since leaving removes the whole form.
    bool onButton(const NarrowString& button) override;

    BattleForm* form() const { return m_form; }

private:
    BattleForm* m_form;
};
