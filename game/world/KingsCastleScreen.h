// The king's castle screen: the castle hall with the king's menu as its first sub-form.
#pragma once

#include "game/world/CastleScreen.h"

class KingsCastleScreen : public CastleScreen {
public:
    // Lives until exit.
    static KingsCastleScreen& instance();

    // The menu of the king's castle.
    CountedRef<Form> newSubForm() override;

private:
    KingsCastleScreen() = default;
};
