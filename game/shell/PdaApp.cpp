// PdaApp: window class and window, timer, loop, activation and shutdown of the device application.
#include "game/shell/PdaApp.h"

#include "engine/graphics/ScreenMode.h"
#include "engine/gui/Widget.h"
#include "platform/Gdi.h"

namespace {

// Runs the application's main window: the window procedure hands messages to the registered
// PdaApp, which passes all but background erasing on to WinGuiManager and presents the last frame
// on a paint. setStartupRecord() has to come before init(), which takes the instance and show
// command from the record. After init(), run() pumps messages until WM_QUIT, and destroy() ends
// the timer and the renderer.
PdaApp* s_pdaApp = nullptr;
StartupRecord s_startup;

// Messages that arrive before the main window is recorded (those sent while it is created) and
// every message the application leaves go to the default procedure.
LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (s_pdaApp && window == s_pdaApp->window() && s_pdaApp->handleMessage(window, message, wParam, lParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

void setStartupRecord(HINSTANCE instance, int showCommand) {
    s_startup = {instance, showCommand};
}

const StartupRecord& startupRecord() {
    return s_startup;
}

PdaApp::PdaApp() {
    s_pdaApp = this;
}

PdaApp::~PdaApp() {
    // Cleared only if it still points here, so that destroying an older instance does not
    // unregister a newer one.
    if (s_pdaApp == this)
        s_pdaApp = nullptr;
}

PdaApp* pdaApp() {
    return s_pdaApp;
}

void PdaApp::setActive(bool on) {
    WinGuiManager::setActive(on);
    setFullScreen();
    if (!m_renderer)
        return;
    if (on) {
        m_renderer->resume();
        m_renderer->present();
    } else {
        m_renderer->suspend();
    }
}

void PdaApp::setModalDialogOpen(bool open) {
    storeActive(!open);
    if (open)
        return;
    setFullScreen();
    // UpdateWindow() sends the paint message at once instead of leaving it to the queue, so the
    // window is repainted before the redraw is requested.
    InvalidateRect(window(), nullptr, FALSE);
    UpdateWindow(window());
    requestRedraw();
}

bool PdaApp::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Claimed first, so that the default procedure does not fill the window with the class brush,
    // which could show as flicker.
    if (message == WM_ERASEBKGND)
        return true;
    if (WinGuiManager::handleMessage(window, message, wParam, lParam))
        return true;
    if (message == WM_PAINT && window == this->window() && m_renderer)
        m_renderer->present();
    return false;
}

bool PdaApp::init() {
    HINSTANCE instance = s_startup.instance;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kAppIcon));
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = windowClassName();
    adjustWindowClass(windowClass);
    if (!RegisterClassW(&windowClass))
        return false;

    HDC screen = GetDC(nullptr);
    int width = GetDeviceCaps(screen, HORZRES);
    int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    HWND window = CreateWindowExW(0, windowClassName(), title(), WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return false;

    // Recorded before the window is shown, so that the messages ShowWindow() and UpdateWindow()
    // cause already reach handleMessage().
    setWindow(instance, window);
    setFullScreen();
    setMainWindow(window);
    if (m_renderer)
        m_renderer->init();
    ShowWindow(window, s_startup.showCommand);
    UpdateWindow(window);
    // With no callback, ticks arrive as WM_TIMER messages, about six a second, which also wake the
    // loop in run() when there is no input.
    SetTimer(window, kTickTimer, kTickPeriodMs, nullptr);
    return true;
}

void PdaApp::destroy() {
    KillTimer(window(), kTickTimer);
    if (m_renderer)
        m_renderer->done();
    onDestroy();
}

int PdaApp::run() {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        idle();
    }
    return 0;
}
