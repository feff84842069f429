// GuiManager: the application base that owns the one active screen and routes input and ticks to it.
#pragma once

#include "engine/gui/Keys.h"

class Screen;

// GUI option bits (setGuiFlags): buttons show no hover state.
constexpr int kGuiFlagNoHover = 2;

// Exactly one exists, the application object; constructing it makes it the global GuiManager.
class GuiManager {
public:
    GuiManager();
    virtual ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    // The active screen's idle step, while the window is active.
    virtual void idle();
    // Ends the process with status 0.
    virtual void quit();
    virtual void hide() {}
    // The active screen's answer; false without one. The active flag is not consulted.
    virtual bool onKey(KeyCode key, bool pressed);
    virtual bool onChar(char16_t c);

    // Deactivates the old screen, then activates the new one; the same screen again is rebuilt.
    void setActiveScreen(Screen* screen);
    Screen* activeScreen() const { return m_activeScreen; }
    bool isActive() const { return m_active; }

protected:
    void storeActive(bool on) { m_active = on; }

private:
    bool m_active = true;
    Screen* m_activeScreen = nullptr;
};

// Null while no application object exists.
GuiManager* guiManager();

// setActiveScreen on the global GuiManager; the game's screens switch through it.
void switchScreen(Screen* screen);
bool isActiveScreen(const Screen* screen);

// Sets the bits when `on`, else clears them.
void setGuiFlags(int bits, bool on);
int guiFlags();
