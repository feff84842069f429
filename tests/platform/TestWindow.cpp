// The test program's window: records what arrives, quits on WM_DESTROY.
#include "TestWindow.h"

#include "platform/Gdi.h"
#include "platform/Time.h"

namespace testwin {
namespace {

// Records each message before handling it, so WM_DESTROY is in the list too. The tick stored is
// the time of arrival, which the timer tests compare with the due time.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received().push_back({window, message, wParam, lParam, GetTickCount()});
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

std::vector<Received>& received() {
    // One list serves all tests in the process, so each test has to clear it before it counts.
    static std::vector<Received> r;
    return r;
}

std::vector<Received> receivedOf(UINT message) {
    std::vector<Received> out;
    for (const Received& r : received()) {
        if (r.message == message)
            out.push_back(r);
    }
    return out;
}

HWND createMainWindow() {
    // Cleared before the window exists, so that messages sent during creation stay in the record.
    received().clear();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    // A class registers once, so a second call fails here and returns null unless the platform was
    // reset in between.
    if (!RegisterClassW(&wc))
        return nullptr;
    HDC screen = GetDC(nullptr);
    int width = GetDeviceCaps(screen, HORZRES);
    int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    HWND window = CreateWindowExW(0, kClassName, u"Orvane test", WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    // Without a timer procedure, the timer arrives as WM_TIMER in windowProc.
    SetTimer(window, 1, kTimerPeriod, nullptr);
    return window;
}

} // namespace testwin
