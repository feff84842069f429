// WinGuiManager: the window layer that turns the main window's messages into the engine's input.
#pragma once

#include "engine/gui/GuiManager.h"
#include "engine/gui/StylusEvent.h"
#include "platform/Types.h"

// The shell's full-screen flags: hide the task bar, the input-panel button and the start icon.
constexpr DWORD kFullScreenFlags = 42;

class WinGuiManager : public GuiManager {
public:
    WinGuiManager();
    ~WinGuiManager() override;

    // Destroys the main window; the loop then ends through WM_DESTROY.
    void quit() override;
    // Minimises the main window.
    void hide() override;
    virtual void setActive(bool on);
    // True when the message was handled; messages for other windows never are.
    virtual bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Recorded once, right after the main window is created.
    void setWindow(HINSTANCE instance, HWND window);
    HINSTANCE instance() const { return m_instance; }
    HWND window() const { return m_window; }
    // The same request on creation, activation and deactivation.
    void setFullScreen();
    // Called last by the application's destroy step.
    virtual void onDestroy() {}
    // The stylus messages, through the pointer sink; false without one or for other messages.
    bool translateStylusMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HINSTANCE m_instance = nullptr;
    HWND m_window = nullptr;
};

WinGuiManager* winGuiManager();

// Key presses and releases (as engine keys) and characters, through the global GuiManager; keys
// without an engine code are not handled.
bool onKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
