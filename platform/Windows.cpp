// Window classes and windows: creation, lookup, showing, activation, focus, places and texts.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/Backend.h"
#include "platform/CodePage.h"
#include "platform/Display.h"
#include "platform/Instance.h"
#include "platform/WindowSystem.h"

namespace platform::detail {

// Keeps the handheld's windows as records in one shared state and implements the window calls over
// them. A handle is a record's id cast to a pointer, and `find` turns it back into the record
// unless the window is destroyed. Creation picks a window procedure, stores the record and sends
// WM_CREATE; texts and painting then travel as messages, with DefWindowProcW supplying the default
// effects. Activation goes through `setActive`, which keeps the front-first order and the focus in
// step. A message can run program code that destroys windows, so creation and destruction look the
// record up again after sending one.
const char16_t kDialogClass[] = u"#32770";

namespace {

// `name` owns the text that `wc.lpszClassName` points to, so the caller's string may go away after
// registration.
struct ClassRecord {
    WNDCLASSW wc{};
    std::u16string name;
};

struct State {
    std::map<std::u16string, ClassRecord> classes;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows; // destroyed ones stay as tombstones
    // Ids only count up, even across destroyAllWindows, so a stale handle does not come to mean a
    // newer window.
    std::uintptr_t nextId = 0x1000;
    std::vector<HWND> zOrder; // top-level windows, front first
    HWND active = nullptr;
    HWND focus = nullptr;
};

// Built on the first call, so it is ready whatever the order in which static objects are
// initialised.
State& state() {
    static State s;
    return s;
}

bool sameText(const std::u16string& a, const std::u16string& b) {
    // Class names ignore letter case (ASCII), as on the handheld.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'a' && a[i] <= u'z' ? char16_t(a[i] - 32) : a[i];
        char16_t y = b[i] >= u'a' && b[i] <= u'z' ? char16_t(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Walks all classes because the map's keys keep the spelling used at registration, and a map
// lookup would be case-sensitive. The pointer holds until that class is unregistered.
const ClassRecord* findClass(const std::u16string& name) {
    for (auto& [key, record] : state().classes) {
        if (sameText(key, name))
            return &record;
    }
    return nullptr;
}

bool isBuiltInControl(const std::u16string& name) {
    return sameText(name, u"STATIC") || sameText(name, u"BUTTON") || sameText(name, u"EDIT") ||
           sameText(name, u"LISTBOX");
}

// What a control of a built-in class is, refined by its style.
ControlKind kindOf(const std::u16string& name, DWORD style) {
    if (sameText(name, u"LISTBOX"))
        return ControlKind::ListBox;
    if (sameText(name, u"EDIT"))
        return ControlKind::Edit;
    if (sameText(name, u"BUTTON"))
        return (style & 0xF) == BS_GROUPBOX ? ControlKind::GroupBox : ControlKind::Button;
    // Windows of registered classes and dialogs also end here, as CreateWindowExW asks for a kind
    // whatever the class.
    return (style & 0xF) == SS_BITMAP ? ControlKind::Bitmap : ControlKind::Static;
}

// Makes `window` active, or no window when null. Null leaves the focus and the order untouched.
void setActive(HWND window) {
    State& s = state();
    if (s.active == window)
        return;
    HWND old = s.active;
    // Recorded before any message goes out, so a handler that activates the same window again
    // returns at once instead of recursing.
    s.active = window;
    if (old && find(old))
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
    // Checked only now because the old window's WM_ACTIVATE handler may have destroyed the new
    // one.
    if (window && find(window)) {
        auto& z = s.zOrder;
        z.erase(std::remove(z.begin(), z.end(), window), z.end());
        z.insert(z.begin(), window);
        s.focus = window;
        SendMessageW(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
    }
}

// Takes a window out of the order, the focus and the active place; its record stays. Used for both
// destroyed and hidden windows.
void forget(HWND window) {
    State& s = state();
    s.zOrder.erase(std::remove(s.zOrder.begin(), s.zOrder.end(), window), s.zOrder.end());
    if (s.focus == window)
        s.focus = nullptr;
    if (s.active == window) {
        // Cleared first so that `setActive` finds no old window and sends no WM_ACTIVATE to the
        // one being dropped.
        s.active = nullptr;
        // The next visible top-level window takes over, as the shell would do.
        for (HWND next : s.zOrder) {
            Window* w = find(next);
            if (w && w->visible && !w->minimized) {
                setActive(next);
                // `setActive` reorders `zOrder`, which invalidates this loop's iterators, so the
                // loop must end here.
                break;
            }
        }
    }
}

} // namespace

Window* find(HWND window) {
    if (!window)
        return nullptr;
    auto& windows = state().windows;
    auto it = windows.find(reinterpret_cast<std::uintptr_t>(window));
    if (it == windows.end() || it->second->destroyed)
        return nullptr;
    return it->second.get();
}

HWND handleOf(const Window& window) {
    return reinterpret_cast<HWND>(window.id);
}

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> out;
    for (HWND w : state().zOrder) {
        if (find(w))
            out.push_back(w);
    }
    return out;
}

void destroyAllWindows() {
    State& s = state();
    // Works on a copy of the list, since each DestroyWindow edits `zOrder`. Clearing `windows`
    // afterwards frees the tombstones too, so no Window pointer may be kept across this call.
    for (HWND w : topLevelWindows())
        DestroyWindow(w);
    s.windows.clear();
    s.classes.clear();
    s.zOrder.clear();
    s.active = nullptr;
    s.focus = nullptr;
}

std::u16string widen(LPCSTR text) {
    std::u16string out;
    if (!text)
        return out;
    // A length of -1 makes the count include the closing zero: "AB" gives 3, and the last resize
    // cuts it to 2. A failed conversion gives 0 and an empty result.
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    out.resize(n);
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

std::string narrow(const std::u16string& text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(n > 0 ? n - 1 : 0);
    return out;
}

std::u16string copyText(LPCWSTR text) {
    return text ? std::u16string(text) : std::u16string();
}

} // namespace platform::detail

using platform::detail::find;
using platform::detail::state;
using platform::detail::Window;

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    std::u16string name = windowClass->lpszClassName;
    if (name.empty() || platform::detail::findClass(name))
        return 0;
    // Map entries do not move when others are added, so the pointer into `record.name` stays good
    // until the class is erased.
    auto& record = state().classes[name];
    record.wc = *windowClass;
    record.name = name;
    record.wc.lpszClassName = record.name.c_str();
    return static_cast<ATOM>(0xC000 + state().classes.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    if (!className)
        return FALSE;
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (platform::detail::sameText(it->first, className)) {
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    using namespace platform::detail;
    if (!className)
        return nullptr;
    std::u16string cls = className;
    WNDPROC proc = nullptr;
    // Built-in names are tested before registered ones, so a program's class called "Edit" does
    // not replace the built-in control.
    if (sameText(cls, kDialogClass))
        proc = dialogWindowProc;
    else if (isBuiltInControl(cls))
        proc = controlProc;
    else if (const ClassRecord* record = findClass(cls))
        proc = record->wc.lpfnWndProc;
    if (!proc)
        return nullptr;
    if (parent && !find(parent))
        return nullptr;

    State& s = state();
    auto window = std::make_unique<Window>();
    window->id = s.nextId++;
    window->className = cls;
    window->proc = proc;
    window->instance = instance;
    window->text = copyText(title);
    window->style = style;
    window->exStyle = exStyle;
    // Stored as edges, not as a size: x 10, y 20, width 100, height 50 become {10, 20, 110, 70}.
    window->rect = {x, y, x + width, y + height};
    window->parent = parent;
    // For a child the menu argument carries the control's identifier; a top-level window gets 0.
    window->controlId = parent ? static_cast<int>(reinterpret_cast<std::uintptr_t>(menu)) : 0;
    window->visible = (style & WS_VISIBLE) != 0;
    window->invalid = window->erasePending = window->visible;
    window->enabled = (style & WS_DISABLED) == 0;
    window->kind = kindOf(cls, style);
    // Taken before the move below, which leaves `window` null.
    HWND handle = handleOf(*window);
    s.windows[window->id] = std::move(window);
    if (parent)
        find(parent)->children.push_back(handle);
    else
        s.zOrder.push_back(handle);

    // The record is already stored and linked, so the handler can use its handle. `param` arrives
    // as the long parameter itself, not inside a creation structure; an answer of -1 cancels the
    // window.
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The handler may have destroyed its own window without answering -1.
    Window* created = find(handle);
    if (!created)
        return nullptr;
    if (!parent && created->visible)
        setActive(handle);
    return handle;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    using namespace platform::detail;
    for (HWND h : topLevelWindows()) {
        Window* w = find(h);
        if (className && !sameText(w->className, className))
            continue;
        if (title && w->text != title)
            continue;
        return h;
    }
    // Not here: perhaps in the program that already runs on this device root.
    if (className && !title)
        return platform::findRemoteWindow(className);
    return nullptr;
}

BOOL DestroyWindow(HWND window) {
    if (platform::isRemoteWindow(window))
        return FALSE;
    Window* w = find(window);
    if (!w)
        return FALSE;
    // Sent while the window and its children still exist, so the handler can still read their
    // texts.
    SendMessageW(window, WM_DESTROY, 0, 0);
    w = find(window);
    if (!w)
        return TRUE;
    // A copy, because each destroyed child removes itself from the parent's own list.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        DestroyWindow(child);
    w = find(window);
    if (!w)
        return TRUE;
    // The record is kept, only marked, so pointers that callers further up the stack hold stay
    // valid. It is marked before `forget`, whose activation messages may run code that must find
    // this window gone.
    w->destroyed = true;
    w->children.clear();
    w->items.clear();
    if (w->parent) {
        if (Window* p = find(w->parent)) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), window), c.end());
        }
    }
    platform::detail::dropTimersOf(window);
    platform::detail::forget(window);
    platform::backend().dialogsChanged();
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return find(window) || platform::isRemoteWindow(window) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
    if (platform::isRemoteWindow(window))
        return platform::raiseRemoteWindow(window) ? TRUE : FALSE;
    Window* w = find(window);
    if (!w)
        return FALSE;
    BOOL wasVisible = w->visible ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        w->visible = false;
        if (!w->parent) {
            // A hidden window gives up the front but stays findable.
            platform::detail::forget(window);
            // `forget` took it out of `zOrder`, the list FindWindowW searches, so it goes back in
            // at the end.
            state().zOrder.push_back(window);
        }
        break;
    case SW_MINIMIZE:
        w->visible = true;
        w->minimized = true;
        // Unlike hiding, minimizing hands activation to no other window.
        if (state().active == window)
            platform::detail::setActive(nullptr);
        if (!w->parent)
            platform::backend().minimizeWindow(window);
        break;
    case SW_SHOWNA:
        w->visible = true;
        w->minimized = false;
        break;
    default:
        // Only a window that comes into view needs painting; showing one already on screen adds no
        // WM_PAINT.
        if (!w->visible || w->minimized)
            w->invalid = w->erasePending = true;
        w->visible = true;
        w->minimized = false;
        if (!w->parent)
            platform::detail::setActive(window);
        break;
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    Window* w = find(window);
    return w && w->visible ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    Window* w = find(window);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
    if (platform::isRemoteWindow(window))
        return TRUE;
    Window* w = find(window);
    if (!w)
        return FALSE;
    if (w->invalid && w->visible) {
        // Cleared before the message, so an InvalidateRect made during painting is not wiped on
        // return.
        w->invalid = false;
        SendMessageW(window, WM_PAINT, 0, 0);
    }
    return TRUE;
}

// The whole window is repainted; the rectangle is not kept.
BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
    Window* w = find(window);
    if (!w)
        return FALSE;
    w->invalid = true;
    // An erase request sticks until it is carried out: TRUE followed by FALSE still erases.
    w->erasePending = w->erasePending || erase;
    return TRUE;
}

namespace platform::detail {

// Goes by rising id, so older windows come first. The flag is left set; the painting itself has to
// clear it, or the same window is returned again.
HWND windowToPaint() {
    for (const auto& [id, w] : state().windows) {
        if (!w->destroyed && w->invalid && w->visible && !w->minimized)
            return handleOf(*w);
    }
    return nullptr;
}

} // namespace platform::detail

BOOL SetForegroundWindow(HWND window) {
    if (platform::isRemoteWindow(window))
        return platform::raiseRemoteWindow(window) ? TRUE : FALSE;
    Window* w = find(window);
    if (!w || w->parent)
        return FALSE;
    // Counted and passed to the backend even when the window is already active and `setActive`
    // does nothing.
    w->raiseCount++;
    w->minimized = false;
    platform::detail::setActive(window);
    platform::backend().raiseWindow(window);
    return TRUE;
}

HWND GetForegroundWindow() {
    return state().active;
}

HWND GetActiveWindow() {
    return state().active;
}

HWND SetFocus(HWND window) {
    HWND old = state().focus;
    if (window && !find(window))
        return nullptr;
    if (old == window)
        return old;
    // Set before the two messages, so handlers that call GetFocus see the new window. Null just
    // clears the focus.
    state().focus = window;
    if (old && find(old))
        SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (window)
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    platform::backend().dialogsChanged();
    return old;
}

HWND GetFocus() {
    return find(state().focus) ? state().focus : nullptr;
}

HWND GetParent(HWND window) {
    Window* w = find(window);
    return w ? w->parent : nullptr;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* w = find(window);
    if (!w)
        return FALSE;
    // The result is the previous state, not success: TRUE means the window was disabled before.
    BOOL wasDisabled = w->enabled ? FALSE : TRUE;
    w->enabled = enable != FALSE;
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    Window* w = find(window);
    return w && w->enabled ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    Window* w = find(window);
    if (!w || !rect)
        return FALSE;
    RECT r = w->rect;
    // Children are kept relative to their parent; the answer is in screen coordinates.
    for (HWND p = w->parent; Window* pw = find(p); p = pw->parent) {
        r.left += pw->rect.left;
        r.right += pw->rect.left;
        r.top += pw->rect.top;
        r.bottom += pw->rect.top;
    }
    *rect = r;
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    Window* w = find(window);
    if (!w || !rect)
        return FALSE;
    *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags) {
    Window* w = find(window);
    if (!w)
        return FALSE;
    RECT& r = w->rect;
    // The size is measured before the corner moves, since right and bottom are rebuilt from it.
    // Moving {10, 20, 110, 70} to (0, 0) with SWP_NOSIZE gives {0, 0, 100, 50}.
    int curW = r.right - r.left;
    int curH = r.bottom - r.top;
    if (!(flags & SWP_NOMOVE)) {
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        curW = width;
        curH = height;
    }
    r.right = r.left + curW;
    r.bottom = r.top + curH;
    if (!(flags & SWP_NOZORDER) && after == HWND_TOPMOST)
        w->topmost = true;
    platform::backend().dialogsChanged();
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    // Goes through the window procedure, so a class can handle its text itself; DefWindowProcW
    // stores it otherwise.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int maxUnits) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, maxUnits, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextA(HWND window, LPSTR buffer, int maxBytes) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, maxBytes, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

namespace {

// `maxUnits` includes the closing zero: "Hello" with 4 copies "Hel" and returns 3. A count of 0 is
// refused first, because the unsigned subtraction would wrap.
LRESULT copyOut(const std::u16string& text, WPARAM maxUnits, LPARAM buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || maxUnits == 0)
        return 0;
    size_t n = std::min<size_t>(text.size(), maxUnits - 1);
    std::copy_n(text.data(), n, out);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w)
        return 0;
    switch (message) {
    case WM_SETTEXT:
        w->text = platform::detail::copyText(reinterpret_cast<LPCWSTR>(lParam));
        platform::backend().dialogsChanged();
        return TRUE;
    case WM_GETTEXT:
        return copyOut(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        // Painting validates the window; the background is erased first when that was asked.
        w->invalid = false;
        if (w->erasePending) {
            // Cleared before sending, so each request erases once.
            w->erasePending = false;
            SendMessageW(window, WM_ERASEBKGND, 0, 0);
        }
        return 0;
    case WM_SETICON: {
        HICON icon = reinterpret_cast<HICON>(lParam);
        // Any value other than ICON_BIG selects the small icon; the replaced handle is returned to
        // the sender.
        HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        HICON old = slot;
        slot = icon;
        return reinterpret_cast<LRESULT>(old);
    }
    default:
        return 0;
    }
}

int GetSystemMetrics(int index) {
    const platform::DisplayMemory& d = platform::displayMemory();
    switch (index) {
    case SM_CXSCREEN:
        return d.width;
    case SM_CYSCREEN:
        return d.height;
    default:
        return 0;
    }
}

HINSTANCE GetModuleHandleW(LPCWSTR) {
    // One program per device: its instance is a fixed non-null value.
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
}
