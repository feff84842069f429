// PdaApp: the device application: main window and timer, the message loop, activation and shutdown.
#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/gui/WinGuiManager.h"
#include "platform/Window.h"

// What the system passed to the program's entry; the window's start-up reads it.
struct StartupRecord {
    HINSTANCE instance = nullptr;
    int showCommand = SW_SHOW;
};
void setStartupRecord(HINSTANCE instance, int showCommand);
const StartupRecord& startupRecord();

// The window's identifier of the timer that ticks the screens, and its period.
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickPeriodMs = 166;
// The program's icon among its resources.
constexpr int kAppIcon = 101;

// Building one makes it the global application; destroying it clears that.
class PdaApp : public WinGuiManager {
public:
    PdaApp();
    ~PdaApp() override;

    // Activation resumes the renderer and shows the last frame again; deactivation suspends it.
    // Both repeat the full-screen request.
    void setActive(bool on) override;
    // WM_ERASEBKGND is handled and does nothing; WM_PAINT of the main window presents the last
    // frame and stays unhandled, so that the default procedure validates it.
    bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Registers the window class, creates the full-screen main window, opens the renderer and starts
    // the 166 ms timer; false when the class or the window cannot be made.
    virtual bool init();
    // Kills the timer and closes the renderer.
    virtual void destroy();
    // The message loop with the idle step after every message; 0 when WM_QUIT arrives.
    virtual int run();
    virtual const char16_t* title() const = 0;
    virtual const char16_t* windowClassName() const = 0;
    // Sees the window class before it is registered.
    virtual void adjustWindowClass(WNDCLASSW&) {}

    Renderer* renderer() const { return m_renderer; }

    // While a modal dialog of the system runs, nothing renders or ticks. Closing it makes the main
    // window full screen again, repaints it and requests a redraw.
    void setModalDialogOpen(bool open);

protected:
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

private:
    Renderer* m_renderer = nullptr;
};

// The application, or null while none exists.
PdaApp* pdaApp();
