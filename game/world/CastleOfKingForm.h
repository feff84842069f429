// The menu of the king's castle: recruiting soldiers, an audience with the king, back into the game.
#pragma once

#include "game/world/CastleSubForm.h"

class CastleOfKingForm : public CastleSubForm {
public:
    // The title and the three buttons' captions.
    void onLoaded() override;
    // "Recruit" and "Audience" push their forms on the hall; "Exit" leaves the castle.
    bool handleMessage(GuiMessage& message) override;
};
