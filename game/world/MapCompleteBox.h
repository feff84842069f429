// The box of a found continent map: its "OK" leads on to the continent's overview map.
#pragma once

#include "game/world/MessageBoxForm.h"

class MapCompleteBox : public MessageBoxForm {
public:
    // Closes the box, then opens the overview map with the unexplored cells shown.
    bool onButton(const NarrowString& button) override;
};
