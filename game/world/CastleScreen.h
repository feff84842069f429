// The castle screens: a frame of sub-forms over the castle hall, entered from the map and left to the
// screen the hero came from.
#pragma once

#include "engine/gui/Form.h"
#include "engine/gui/Screen.h"

class CastleScreen : public Screen {
public:
    // A CastleMainForm from the form "CastleMain" with the screen's first sub-form on top.
    CountedRef<Widget> createForm() override;
    // The first sub-form, its form already loaded.
    virtual CountedRef<Form> newSubForm() = 0;
};

// Remembers the active screen as the one the castle screens return to, and makes `screen` active.
void showCastleScreen(CastleScreen& screen);
// The screen the castle screens go back to; null for none.
Screen* castleReturnScreen();
