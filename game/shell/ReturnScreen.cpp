// The screen to return to.
#include "game/shell/ReturnScreen.h"

#include "engine/gui/GuiManager.h"

// The active screen must be read before the switch replaces it; a later open overwrites the one
// remembered.
void ReturnScreen::open(Screen& screen) {
    GuiManager* application = guiManager();
    m_screen = application ? application->activeScreen() : nullptr;
    switchScreen(&screen);
}

void ReturnScreen::back() const {
    if (m_screen)
        switchScreen(m_screen);
}
