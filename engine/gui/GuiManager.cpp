// GuiManager: the active screen, the routing of idle steps and input, and the GUI flags.
#include "engine/gui/GuiManager.h"

#include <cstdlib>

#include "engine/graphics/ApplicationActivity.h"
#include "engine/gui/Screen.h"

namespace {

GuiManager* s_guiManager = nullptr;
int s_guiFlags = 0;

bool applicationActive() {
    return s_guiManager && s_guiManager->isActive();
}

} // namespace

// The renderers put nothing on the display while the application is inactive; they ask through
// the query, since graphics does not know the GUI.
GuiManager::GuiManager() {
    s_guiManager = this;
    setActiveQuery(applicationActive);
}

GuiManager::~GuiManager() {
    if (s_guiManager != this)
        return;
    s_guiManager = nullptr;
    setActiveQuery(nullptr);
}

GuiManager* guiManager() {
    return s_guiManager;
}

void GuiManager::idle() {
    if (m_active && m_activeScreen)
        m_activeScreen->idle();
}

void GuiManager::quit() {
    std::exit(0);
}

bool GuiManager::onKey(KeyCode key, bool pressed) {
    return m_activeScreen && m_activeScreen->onKey(key, pressed);
}

bool GuiManager::onChar(char16_t c) {
    return m_activeScreen && m_activeScreen->onChar(c);
}

void GuiManager::setActiveScreen(Screen* screen) {
    // The old form and its images are gone before the new form loads its own.
    if (m_activeScreen)
        m_activeScreen->activate(false);
    m_activeScreen = screen;
    if (screen)
        screen->activate(true);
}

void switchScreen(Screen* screen) {
    if (s_guiManager)
        s_guiManager->setActiveScreen(screen);
}

bool isActiveScreen(const Screen* screen) {
    return s_guiManager && s_guiManager->activeScreen() == screen;
}

void setGuiFlags(int bits, bool on) {
    if (on)
        s_guiFlags |= bits;
    else
        s_guiFlags &= ~bits;
}

int guiFlags() {
    return s_guiFlags;
}
