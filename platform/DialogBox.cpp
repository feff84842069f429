// Modal dialogs from our own templates: resources, creation, the modal loop and keyboard and stylus handling.
#include <algorithm>
#include <deque>
#include <map>

#include "platform/Backend.h"
#include "platform/DialogLayout.h"
#include "platform/Display.h"
#include "platform/WindowSystem.h"

namespace platform {
namespace {

// Runs modal dialogs from registered templates. DialogBoxParamW copies the template and runModal
// builds the window, pushes it on the stack, sends WM_INITDIALOG, plays a queued answer and then
// pumps messages. EndDialog just marks the dialog as ended; runModal sees the mark, destroys the
// window and returns the stored result. Stylus input comes in through dialogStylus, which posts it
// to a control of the innermost dialog for that same loop to dispatch. Resources holds the state
// they share. Windows are looked up again after each call that may run program code, since a
// handler can destroy them.
struct Resources {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, ImageResource> bitmaps;
    std::map<int, ImageResource> icons;
    std::deque<std::vector<DialogStep>> answers;
    std::vector<HWND> stack;
    // The control the stylus went down on; null between strokes. It is compared with the control
    // under the lift and not followed.
    HWND pressed = nullptr;
};

// Built on the first call, so templates and images can be registered while other globals are still
// being initialised.
Resources& res() {
    static Resources r;
    return r;
}

// An icon handle is this base plus the resource number: icon 5 is 0x30005. Icon 0 therefore still
// has a non-null handle.
constexpr std::uintptr_t kIconBase = 0x30000;

// Six kinds share three window classes, so the class alone does not tell a group box from a button
// or a bitmap from a text.
const char16_t* classOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
        return u"EDIT";
    case ControlKind::ListBox:
        return u"LISTBOX";
    case ControlKind::Button:
    case ControlKind::GroupBox:
        return u"BUTTON";
    default:
        return u"STATIC";
    }
}

bool focusable(const detail::Window& w) {
    if (!w.enabled || !w.visible)
        return false;
    return w.kind == ControlKind::Edit || w.kind == ControlKind::ListBox || w.kind == ControlKind::Button;
}

HWND firstFocusable(const detail::Window& dialog) {
    for (HWND c : dialog.children) {
        if (detail::Window* w = detail::find(c); w && focusable(*w))
            return c;
    }
    return nullptr;
}

HWND defaultButton(const detail::Window& dialog) {
    for (HWND c : dialog.children) {
        detail::Window* w = detail::find(c);
        // The low four bits of a button's style are its type, a number and not flags, so they are
        // compared as a whole.
        if (w && w->kind == ControlKind::Button && (w->style & 0xF) == BS_DEFPUSHBUTTON)
            return c;
    }
    return nullptr;
}

// Sends WM_COMMAND as a click on the control would. The id goes out even when no control has it,
// so Enter and Esc work in dialogs without an OK or Cancel button. The call is synchronous: the
// dialog may be ended or destroyed when it returns.
void command(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// Enter presses the focused push button, else the default one, else IDOK.
void pressDefault(HWND dialog) {
    detail::Window* d = detail::find(dialog);
    HWND button = d ? defaultButton(*d) : nullptr;
    HWND focus = GetFocus();
    // A focused button counts only when it is a child of this dialog; otherwise the default button
    // stands.
    if (detail::Window* f = detail::find(focus); f && f->parent == dialog && f->kind == ControlKind::Button)
        button = focus;
    command(dialog, button ? GetDlgCtrlID(button) : IDOK);
}

void moveFocus(HWND dialog, int step) {
    detail::Window* d = detail::find(dialog);
    if (!d)
        return;
    std::vector<HWND> order;
    for (HWND c : d->children) {
        if (detail::Window* w = detail::find(c); w && focusable(*w))
            order.push_back(c);
    }
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), GetFocus());
    // Wraps at both ends. With three controls, step 1 from index 2 gives (2 + 1 + 3) % 3 = 0.
    // Adding the size keeps a step of -1 from index 0 from going negative: (0 - 1 + 3) % 3 = 2.
    // When the focus is on none of them, the first one gets it.
    long at = it == order.end() ? 0
                                : (it - order.begin() + step + static_cast<long>(order.size())) %
                                      static_cast<long>(order.size());
    SetFocus(order[static_cast<size_t>(at)]);
}

bool belongsTo(HWND window, HWND dialog) {
    return window == dialog || GetParent(window) == dialog;
}

// Enter, Esc, Tab and the arrows of a list box act on the dialog itself.
bool dialogKey(HWND dialog, const MSG& msg) {
    if (msg.message != WM_KEYDOWN || !belongsTo(msg.hwnd, dialog))
        return false;
    switch (msg.wParam) {
    case VK_RETURN:
        pressDefault(dialog);
        return true;
    case VK_ESCAPE:
        command(dialog, IDCANCEL);
        return true;
    case VK_TAB:
        moveFocus(dialog, 1);
        return true;
    default:
        // Other keys, arrows included, go on to TranslateMessage and DispatchMessageW in the modal
        // loop.
        return false;
    }
}

void applyAnswer(HWND dialog, const std::vector<DialogStep>& steps) {
    for (const DialogStep& step : steps) {
        // Looked up for each step because the one before may have ended or destroyed the dialog;
        // the steps left over are then dropped.
        detail::Window* d = detail::find(dialog);
        if (!d || d->dialogEnded)
            return;
        HWND control = GetDlgItem(dialog, step.control);
        switch (step.kind) {
        case DialogStep::Kind::SetText:
            SetFocus(control);
            SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(step.text.c_str()));
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(step.control), EN_CHANGE),
                         reinterpret_cast<LPARAM>(control));
            break;
        case DialogStep::Kind::Select:
            SetFocus(control);
            SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(step.row), 0);
            // The selection message goes out just for list boxes with LBS_NOTIFY, the style that
            // asks for it.
            if (detail::Window* w = detail::find(control); w && (w->style & LBS_NOTIFY))
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(step.control), LBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(control));
            break;
        case DialogStep::Kind::Press:
            command(dialog, step.control);
            break;
        }
    }
}

// Creates the dialog hidden, so that it first shows in runModal with its controls in place. It is
// centred on the picture: on a 320 x 240 picture, a template of 160 x 80 units becomes 240 x 130
// pixels at (40, 55).
HWND createDialog(const DialogTemplate& t, DLGPROC proc) {
    int width = dialogUnitsToX(t.cx);
    int height = dialogUnitsToY(t.cy);
    int x = (pictureWidth() - width) / 2;
    int y = (pictureHeight() - height) / 2;
    HWND dialog = CreateWindowExW(0, detail::kDialogClass, t.caption.c_str(), t.style & ~WS_VISIBLE, x, y,
                                  width, height, nullptr, nullptr, nullptr, nullptr);
    detail::Window* d = detail::find(dialog);
    // Set once the window exists, so the dialog procedure sees no message from the dialog's own
    // creation. EndDialog accepts a window only with isDialog set.
    d->isDialog = true;
    d->dialogProc = proc;
    for (const DialogItem& item : t.items) {
        DWORD style = item.style | WS_CHILD | WS_VISIBLE;
        // Replaces the button type and keeps the other style bits, whatever type the template
        // gave.
        if (item.kind == ControlKind::GroupBox)
            style = (style & ~0xFu) | BS_GROUPBOX;
        // For a child window the menu parameter carries the control id, which GetDlgItem later
        // searches for.
        HWND c =
            CreateWindowExW(0, classOf(item.kind), item.text.c_str(), style, dialogUnitsToX(item.x),
                            dialogUnitsToY(item.y), dialogUnitsToX(item.cx), dialogUnitsToY(item.cy), dialog,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), nullptr, nullptr);
        // The focus order, the default button and the stylus hit test go by this kind, not by the
        // window class.
        if (detail::Window* w = detail::find(c)) {
            w->kind = item.kind;
            w->bitmap = item.bitmap;
        }
    }
    return dialog;
}

// May be nested: a dialog procedure that opens another dialog waits here in an inner loop, and the
// outer loop goes on after the inner dialog has closed.
INT_PTR runModal(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
    HWND dialog = createDialog(t, proc);
    Resources& r = res();
    r.stack.push_back(dialog);
    ShowWindow(dialog, SW_SHOW);
    HWND focus = firstFocusable(*detail::find(dialog));
    // A nonzero answer to WM_INITDIALOG asks for the focus to go to the first control; a procedure
    // that set the focus itself returns 0. The control is checked again because the procedure may
    // have destroyed it.
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param) && focus &&
        detail::find(focus))
        SetFocus(focus);
    backend().dialogsChanged();
    if (!r.answers.empty() && detail::find(dialog)) {
        // Taken off the queue before it is played, because a step may open a nested dialog, which
        // then takes the next answer and not this one again.
        std::vector<DialogStep> steps = std::move(r.answers.front());
        r.answers.pop_front();
        applyAnswer(dialog, steps);
    }
    MSG msg{};
    for (;;) {
        // Checked before waiting for a message, so a dialog ended during WM_INITDIALOG or by its
        // prepared answer returns without further input.
        detail::Window* d = detail::find(dialog);
        if (!d || d->dialogEnded)
            break;
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The quit stays posted so that the program's own loop ends too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A key handled here is not translated, so Enter or Tab does not also arrive in an edit
        // box as a character.
        if (dialogKey(dialog, msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Stays 0 when the dialog was destroyed. EndDialog leaves the window alive until this point,
    // so the procedure can still read its controls after calling it.
    INT_PTR result = 0;
    if (detail::Window* d = detail::find(dialog)) {
        result = d->dialogResult;
        DestroyWindow(dialog);
    }
    // Removal by value also works when resetDialogs has already emptied the stack.
    r.stack.erase(std::remove(r.stack.begin(), r.stack.end(), dialog), r.stack.end());
    if (owner && IsWindow(owner))
        SetForegroundWindow(owner);
    backend().dialogsChanged();
    return result;
}

// Takes coordinates relative to the dialog. Texts, bitmaps and group boxes are passed over, so a
// button inside a group box is found. The right and bottom edges are outside, so of two touching
// controls just one matches.
HWND controlAt(const detail::Window& dialog, int x, int y) {
    for (HWND c : dialog.children) {
        detail::Window* w = detail::find(c);
        if (!w || !w->visible || w->kind == ControlKind::GroupBox || w->kind == ControlKind::Static ||
            w->kind == ControlKind::Bitmap)
            continue;
        const RECT& rc = w->rect;
        if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom)
            return c;
    }
    return nullptr;
}

} // namespace

int pictureWidth() {
    return displayMemory().height;
}

int pictureHeight() {
    return displayMemory().width;
}

// Works on a copy; the window keeps its own rectangle. On a picture 320 wide, a dialog 240 wide at
// left 100 moves to 80. One wider than the picture starts at 0, since the upper limit is kept from
// going below the lower one.
RECT dialogPlacement(HWND dialog) {
    detail::Window* d = detail::find(dialog);
    if (!d)
        return RECT{0, 0, 0, 0};
    RECT r = d->rect;
    LONG w = r.right - r.left, h = r.bottom - r.top;
    r.left = std::clamp<LONG>(r.left, 0, std::max<LONG>(0, pictureWidth() - w));
    r.top = std::clamp<LONG>(r.top, 0, std::max<LONG>(0, pictureHeight() - h));
    r.right = r.left + w;
    r.bottom = r.top + h;
    return r;
}

bool dialogStylus(UINT message, int x, int y) {
    Resources& r = res();
    if (r.stack.empty())
        return false;
    HWND dialog = r.stack.back();
    detail::Window* d = detail::find(dialog);
    if (!d)
        return false;
    RECT place = dialogPlacement(dialog);
    // Picture to dialog coordinates; the control's own corner is taken off below. With the dialog
    // at (40, 55) and a control at (30, 60) in it, a touch at (75, 120) is (35, 65) in the dialog
    // and (5, 5) in the control.
    int cx = x - place.left;
    int cy = y - place.top;
    HWND control = controlAt(*d, cx, cy);
    if (message == WM_LBUTTONDOWN) {
        r.pressed = control;
        if (control) {
            SetFocus(control);
            detail::Window* w = detail::find(control);
            // Posted, not sent, so the control reacts from the modal loop and not inside the input
            // call.
            PostMessageW(
                control, WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(static_cast<WORD>(cx - w->rect.left), static_cast<WORD>(cy - w->rect.top)));
        }
    } else if (message == WM_LBUTTONUP) {
        // A button is pressed when the stylus is lifted on the button it went down on.
        if (control && control == r.pressed)
            PostMessageW(control, WM_LBUTTONUP, 0, 0);
        r.pressed = nullptr;
    }
    // True even when no control was hit: the dialog takes the stroke, as it is modal.
    return true;
}

// The pointer stays valid while other numbers are registered, but registering the same number
// again replaces the image behind it.
const ImageResource* bitmapResource(int id) {
    auto it = res().bitmaps.find(id);
    return it == res().bitmaps.end() ? nullptr : &it->second;
}

const ImageResource* iconResource(HICON icon) {
    auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(icon) - kIconBase);
    auto it = res().icons.find(id);
    return it == res().icons.end() ? nullptr : &it->second;
}

// A copy, so a caller can walk it while dialogs open and close.
std::vector<HWND> dialogStack() {
    return res().stack;
}

HWND activeDialog() {
    return res().stack.empty() ? nullptr : res().stack.back();
}

void registerDialogTemplate(int id, const DialogTemplate& dialog) {
    res().dialogs[id] = dialog;
}

void registerBitmap(int id, int width, int height, std::vector<DWORD> pixels) {
    // Makes the vector fit the size: missing pixels become 0 and surplus ones are cut. A negative
    // side counts as 0.
    pixels.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    res().bitmaps[id] = ImageResource{width, height, std::move(pixels)};
}

void registerIcon(int id, int width, int height, std::vector<DWORD> pixels) {
    pixels.resize(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
    res().icons[id] = ImageResource{width, height, std::move(pixels)};
}

void queueDialogAnswer(std::vector<DialogStep> steps) {
    res().answers.push_back(std::move(steps));
}

void clearDialogAnswers() {
    res().answers.clear();
}

namespace detail {

// Forgets the running state but keeps the registered templates, bitmaps and icons.
void resetDialogs() {
    Resources& r = res();
    r.answers.clear();
    r.stack.clear();
    r.pressed = nullptr;
}

// The dialog procedure sees each message first; a nonzero return means handled and becomes the
// result.
LRESULT dialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w)
        return 0;
    if (w->dialogProc) {
        INT_PTR handled = w->dialogProc(window, message, wParam, lParam);
        // Returned even when 0, because runModal reads it as the choice about the focus.
        if (message == WM_INITDIALOG)
            return handled;
        if (handled)
            return handled;
    }
    // The procedure may have destroyed the window, and w must not be used after that.
    if (!find(window))
        return 0;
    if (message == WM_CLOSE) {
        // Closing a dialog is its Cancel.
        command(window, IDCANCEL);
        // The window stays open unless the procedure ends it in answer to IDCANCEL.
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace detail
} // namespace platform

// The template name must be a resource number stored in the pointer; a real string gives -1.
INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    if (!IS_INTRESOURCE(templateName))
        return -1;
    auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(templateName));
    auto& dialogs = platform::res().dialogs;
    auto it = dialogs.find(id);
    if (it == dialogs.end())
        return -1;
    DialogTemplate copy = it->second; // the template may be re-registered while it runs
    return platform::runModal(copy, owner, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    if (!IS_INTRESOURCE(templateName))
        return -1;
    return DialogBoxParamW(instance, reinterpret_cast<LPCWSTR>(templateName), owner, proc, param);
}

// Does not close anything itself: the procedure runs on, and runModal leaves its loop on the next
// pass.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    platform::detail::Window* d = platform::detail::find(dialog);
    if (!d || !d->isDialog)
        return FALSE;
    d->dialogEnded = true;
    d->dialogResult = result;
    return TRUE;
}

// Searches direct children and returns the first match, so controls that share an id such as -1
// cannot be told apart by it.
HWND GetDlgItem(HWND dialog, int id) {
    platform::detail::Window* d = platform::detail::find(dialog);
    if (!d)
        return nullptr;
    for (HWND c : d->children) {
        platform::detail::Window* w = platform::detail::find(c);
        if (w && w->controlId == id)
            return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND control) {
    platform::detail::Window* w = platform::detail::find(control);
    return w ? w->controlId : 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxUnits) {
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, maxUnits));
}

// The handle is computed, not allocated, so loading a number twice gives the same handle.
HICON LoadIconW(HINSTANCE, LPCWSTR name) {
    if (!IS_INTRESOURCE(name))
        return nullptr;
    auto id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    if (!platform::res().icons.count(id))
        return nullptr;
    return reinterpret_cast<HICON>(platform::kIconBase + static_cast<std::uintptr_t>(id));
}

// The cast suits numbers, which look the same in both character types; LoadIconW turns a string
// away before reading it.
HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return LoadIconW(instance, reinterpret_cast<LPCWSTR>(name));
}
