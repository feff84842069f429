// Inside the window layer: the records of classes, windows and controls (platform use only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Window.h"

namespace platform::detail {

struct ListItem {
    std::u16string text;
    LPARAM data = 0;
};

struct Window {
    std::uintptr_t id = 0;
    std::u16string className;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{}; // screen coordinates for top-level windows, the parent's client area for children
    HWND parent = nullptr;
    int controlId = 0;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool destroyed = false;
    bool topmost = false;
    bool invalid = false;      // needs a WM_PAINT
    bool erasePending = false; // its WM_PAINT's default handling sends WM_ERASEBKGND first
    int raiseCount = 0;
    std::vector<HWND> children;

    // Controls.
    ControlKind kind = ControlKind::Static;
    int bitmap = 0;
    int textLimit = 30000;
    std::vector<ListItem> items;
    int currentRow = -1;
    int topRow = 0;

    // Dialogs.
    bool isDialog = false;
    DLGPROC dialogProc = nullptr;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};

Window* find(HWND window);
HWND handleOf(const Window& window);
std::vector<HWND> topLevelWindows(); // live ones, front first
void destroyAllWindows();

// Built-in classes for dialogs and their controls.
extern const char16_t kDialogClass[];
LRESULT controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The queue's own parts that windows need.
void dropTimersOf(HWND window);
void resetQueue();
void resetDialogs();
// A window whose area needs painting (the loop makes its WM_PAINT), or null.
HWND windowToPaint();

// Utilities.
std::u16string widen(LPCSTR text);
std::string narrow(const std::u16string& text);
std::u16string copyText(LPCWSTR text);

} // namespace platform::detail

namespace platform {

// Back to a fresh device, part by part (headless::reset).
void resetGapi();
void resetGdi();
void resetInput();
void resetShellRecord();

} // namespace platform
