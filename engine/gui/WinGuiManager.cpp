// WinGuiManager: message handling in order, stylus and key translation, full screen and activation.
#include "engine/gui/WinGuiManager.h"

#include "engine/gui/PointerSink.h"
#include "engine/gui/Screen.h"
#include "engine/gui/VirtualKeys.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace {

// Window messages enter through handleMessage, which turns away those of other windows, then
// offers the rest to the stylus path, the key path and its own switch, stopping at the first that
// takes one. Stylus messages become a StylusEvent for the pointer sink, while keys and characters
// go to the global GuiManager. setWindow has to run first: until then m_window is null and no real
// window's message matches.
WinGuiManager* s_winGuiManager = nullptr;

int stylusModifiers(WPARAM wParam) {
    int modifiers = 0;
    if (wParam & MK_LBUTTON)
        modifiers |= kModLeftButton;
    if (wParam & MK_RBUTTON)
        modifiers |= kModRightButton;
    if (wParam & MK_MBUTTON)
        modifiers |= kModMiddleButton;
    if (wParam & MK_CONTROL)
        modifiers |= kModControl;
    if (wParam & MK_SHIFT)
        modifiers |= kModShift;
    return modifiers;
}

// False for messages that are no stylus messages.
bool stylusKind(UINT message, int& type, int& button) {
    switch (message) {
    case WM_MOUSEMOVE:
        type = kStylusMove;
        button = kButtonNone;
        return true;
    case WM_LBUTTONDOWN:
        type = kStylusDown;
        button = kButtonLeft;
        return true;
    case WM_LBUTTONUP:
        type = kStylusUp;
        button = kButtonLeft;
        return true;
    case WM_RBUTTONDOWN:
        type = kStylusDown;
        button = kButtonRight;
        return true;
    case WM_RBUTTONUP:
        type = kStylusUp;
        button = kButtonRight;
        return true;
    default:
        return false;
    }
}

} // namespace

WinGuiManager::WinGuiManager() {
    s_winGuiManager = this;
}

WinGuiManager::~WinGuiManager() {
    // A manager built later has already replaced the pointer, so destroying the older one must not
    // clear it.
    if (s_winGuiManager == this)
        s_winGuiManager = nullptr;
}

WinGuiManager* winGuiManager() {
    return s_winGuiManager;
}

void WinGuiManager::quit() {
    DestroyWindow(m_window);
}

void WinGuiManager::hide() {
    ShowWindow(m_window, SW_MINIMIZE);
}

void WinGuiManager::setActive(bool on) {
    storeActive(on);
}

void WinGuiManager::setWindow(HINSTANCE instance, HWND window) {
    m_instance = instance;
    m_window = window;
}

void WinGuiManager::setFullScreen() {
    SHFullScreen(m_window, kFullScreenFlags);
}

bool WinGuiManager::translateStylusMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    PointerSink* sink = pointerSink();
    StylusEvent event;
    // type and button are filled only when stylusKind returns true, so the event is not used
    // before this test passes.
    if (!sink || !stylusKind(message, event.type, event.button))
        return false;
    // The coordinates are signed 16-bit halves: a low word of 0xFFFE gives x = -2, not 65534, as
    // when a captured drag passes the left edge.
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    event.modifiers = stylusModifiers(wParam);
    return sink->onStylus(event);
}

bool WinGuiManager::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != m_window)
        return false;
    if (translateStylusMessage(message, wParam, lParam))
        return true;
    if (onKeyMessage(message, wParam, lParam))
        return true;
    switch (message) {
    case WM_TIMER:
        // Ticks are dropped while inactive or without a screen, yet the timer message still counts
        // as handled.
        if (isActive() && activeScreen())
            activeScreen()->tick();
        return true;
    case WM_DESTROY:
        PostQuitMessage(0);
        return true;
    case WM_ACTIVATE:
        // The high word of wParam carries the minimised state, so only the low word is compared;
        // activation by click or by other means both give true.
        setActive(LOWORD(wParam) != WA_INACTIVE);
        return true;
    default:
        return false;
    }
}

bool onKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    GuiManager* manager = guiManager();
    bool pressed = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool released = message == WM_KEYUP || message == WM_SYSKEYUP;
    if (pressed || released) {
        KeyCode code = translateVirtualKey(static_cast<UINT>(wParam));
        // Returning false lets a key without an engine code go on to the caller as unhandled.
        if (code == kKeyNone || code == kNoKey || !manager)
            return false;
        return manager->onKey(code, pressed);
    }
    if (message == WM_CHAR)
        return manager && manager->onChar(static_cast<char16_t>(LOWORD(wParam)));
    return false;
}
