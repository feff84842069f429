// The way back of a screen that returns to the screen it was opened from (the load list, the options,
// the language screen, the information screens).
#pragma once

#include "engine/gui/Screen.h"

class ReturnScreen {
public:
    // Remembers the active screen, then makes `screen` active.
    void open(Screen& screen);
    // The remembered screen becomes active again; nothing when none was remembered.
    void back() const;

    Screen* screen() const { return m_screen; }

private:
    Screen* m_screen = nullptr;
};
