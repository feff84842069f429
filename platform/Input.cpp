// Routing of host input to the windows of the simulated handheld.
#include "platform/Input.h"

#include "platform/DialogLayout.h"
#include "platform/Display.h"
#include "platform/WindowSystem.h"

namespace platform {
namespace {

// The window that took the last press; moves and the release go to it even when the point has left
// it.
HWND g_capture = nullptr;

bool contains(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

HWND windowAt(int x, int y) {
    for (HWND h : detail::topLevelWindows()) {
        detail::Window* w = detail::find(h);
        if (w->visible && !w->minimized && contains(w->rect, x, y))
            return h;
    }
    return GetActiveWindow();
}

HWND focusTarget() {
    if (HWND f = GetFocus())
        return f;
    return GetActiveWindow();
}

} // namespace

void landscapeToPortrait(int lx, int ly, int& x, int& y) {
    // The picture's left edge is the screen's bottom row.
    x = ly;
    // On a 320-row screen the picture point (10, 20) becomes portrait (20, 309).
    y = displayMemory().height - 1 - lx;
}

void postStylus(UINT message, int x, int y, WPARAM keys) {
    if (!dialogStack().empty()) {
        // Dialogs lie on the landscape picture.
        int lx = displayMemory().height - 1 - y;
        // Undoes landscapeToPortrait: portrait (20, 309) gives (10, 20) again.
        int ly = x;
        dialogStylus(message, lx, ly);
        return;
    }
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    // The target is chosen before the capture is cleared below, so a release still reaches the
    // window that was pressed. A captured window that no longer exists gives way to the one under
    // the point.
    HWND target = g_capture && IsWindow(g_capture) ? g_capture : windowAt(x, y);
    if (press)
        g_capture = target;
    if (release)
        g_capture = nullptr;
    if (!target)
        return;
    RECT r{};
    GetWindowRect(target, &r);
    int cx = x - r.left;
    int cy = y - r.top;
    // A captured stylus may lie left of or above the window; the cast keeps the low 16 bits, so -5
    // travels as 0xFFFB.
    PostMessageW(target, message, keys, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy)));
}

void postKey(UINT message, UINT virtualKey) {
    HWND target = focusTarget();
    if (!target)
        return;
    bool release = message == WM_KEYUP || message == WM_SYSKEYUP;
    // Repeat count 1; releases carry the previous-state and transition bits.
    LPARAM lp = 1 | (release ? (LPARAM(1) << 30) | (LPARAM(1) << 31) : 0);
    // The cast through DWORD keeps a release at 0xC0000001 and clears any higher bits of a wider
    // LPARAM.
    PostMessageW(target, message, virtualKey, static_cast<LPARAM>(static_cast<DWORD>(lp)));
}

void postText(const std::u16string& text) {
    HWND target = focusTarget();
    if (!target)
        return;
    for (char16_t c : text)
        PostMessageW(target, WM_CHAR, c, 1);
}

void postActivation(bool active) {
    HWND target = GetActiveWindow();
    if (!target) {
        auto windows = detail::topLevelWindows();
        if (windows.empty())
            return;
        // With no active window the first top-level one is told, so an activation is not lost.
        target = windows.front();
    }
    PostMessageW(target, WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, 0), 0);
}

void resetInput() {
    g_capture = nullptr;
}

} // namespace platform
