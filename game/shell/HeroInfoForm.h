// The pop-up with the starting values and the army of the chosen class.
#pragma once

#include "engine/gui/PopupForm.h"

class HeroInfoForm : public ClosablePopupForm {
public:
    // "Cancel" closes the pop-up.
    bool handleMessage(GuiMessage& message) override;
    // The class's leadership, commission, gold, spell power and spells, and its squads.
    void onLoaded() override;
};

// Opens the pop-up ("HeroInfo") over the current game form.
void showHeroInfo();
