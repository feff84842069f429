// The dialog controls: static texts and bitmaps, push buttons, group boxes, edit boxes and list boxes.
#include <algorithm>

#include "platform/Backend.h"
#include "platform/DialogLayout.h"
#include "platform/WindowSystem.h"

namespace platform::detail {
namespace {

// Carries out the messages sent to dialog controls: typing into edit boxes, the rows and selection
// of list boxes, and button clicks. controlProc looks up the window, handles keys, stylus and
// clicks itself and passes the list box messages to listMessage. Visible changes are made in the
// Window record first, then reported to the backend, and only then told to the parent as
// WM_COMMAND, so the parent's handler finds the new state. That notice is the last step of each
// handler, because SendMessageW runs the parent's code before it returns.
void notifyParent(Window& w, WORD code) {
    HWND self = handleOf(w);
    HWND parent = w.parent;
    int id = w.controlId;
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(self));
}

// Folds A to Z only; accented capitals keep their own place in the order.
char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// List boxes sort without regard to letter case.
bool sortsBefore(const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return folded(x) < folded(y); });
}

// A negative place or one past the end means appending. In a sorted list box an appended row goes
// to its place in the order instead, and the returned index tells where it landed.
LRESULT listAdd(Window& w, LPCWSTR text, int at) {
    ListItem item{copyText(text), 0};
    int count = static_cast<int>(w.items.size());
    if (at < 0 || at > count)
        at = count;
    if (w.kind == ControlKind::ListBox && (w.style & LBS_SORT) && at == count) {
        auto it =
            std::upper_bound(w.items.begin(), w.items.end(), item, [](const ListItem& a, const ListItem& b) {
                return sortsBefore(a.text, b.text);
            });
        at = static_cast<int>(it - w.items.begin());
    }
    w.items.insert(w.items.begin() + at, item);
    // Keeps the same row selected when one is inserted at or before it: with row 2 selected, an
    // insertion at 1 makes it 3. With no selection the value -1 is below any place and stays.
    if (w.currentRow >= at)
        w.currentRow++;
    backend().dialogsChanged();
    return at;
}

bool validRow(const Window& w, WPARAM row) {
    // WPARAM is unsigned, so a row of -1 arrives as a huge number and fails this test too.
    return row < w.items.size();
}

// The rows that fit inside the box's one-pixel frame.
int shownRows(const Window& w) {
    // At least one row counts as shown, even in a box too low for it, so the scrolling sums keep a
    // usable page size.
    return std::max(1, (w.rect.bottom - w.rect.top - 2) / kListRowHeight);
}

// Scrolls so that the current row is among the shown ones, and no shown row lies past the end.
void scrollToCurrent(Window& w) {
    // With 10 rows, 4 shown, the top at 0 and row 7 current, the top moves to 4, which shows rows
    // 4 to 7. If the list then shrinks to 5 rows, the clamp brings the top back to 1.
    int shown = shownRows(w);
    if (w.currentRow >= 0 && w.currentRow < w.topRow)
        w.topRow = w.currentRow;
    else if (w.currentRow >= w.topRow + shown)
        w.topRow = w.currentRow - shown + 1;
    w.topRow = std::clamp(w.topRow, 0, std::max(0, static_cast<int>(w.items.size()) - shown));
}

LRESULT listMessage(Window& w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
        return listAdd(w, reinterpret_cast<LPCWSTR>(lParam), -1);
    case LB_INSERTSTRING:
        // The signed cast lets a place of -1 reach listAdd as a negative number, which appends.
        return listAdd(w, reinterpret_cast<LPCWSTR>(lParam),
                       static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case LB_DELETESTRING:
        if (!validRow(w, wParam))
            return LB_ERR;
        w.items.erase(w.items.begin() + static_cast<long>(wParam));
        // Deleting the selected row clears the selection; deleting one before it moves the index
        // down so that it stays on the same text.
        if (w.currentRow == static_cast<int>(wParam))
            w.currentRow = -1;
        else if (w.currentRow > static_cast<int>(wParam))
            w.currentRow--;
        // The list is shorter now, so the top row may lie too far down even if the selection did
        // not change.
        scrollToCurrent(w);
        backend().dialogsChanged();
        return static_cast<LRESULT>(w.items.size());
    case LB_RESETCONTENT:
        w.items.clear();
        w.currentRow = -1;
        w.topRow = 0;
        backend().dialogsChanged();
        return 0;
    case LB_SETCURSEL: {
        bool valid = validRow(w, wParam);
        // A row outside the list clears the selection. Unlike a choice by key or stylus, this one
        // sends the parent no LBN_SELCHANGE.
        w.currentRow = valid ? static_cast<int>(wParam) : -1;
        scrollToCurrent(w);
        // Shown once the selection has changed.
        backend().dialogsChanged();
        if (!valid)
            return static_cast<std::intptr_t>(wParam) == -1 ? 0 : LB_ERR;
        return w.currentRow;
    }
    case LB_GETCURSEL:
        return w.currentRow < 0 ? LB_ERR : w.currentRow;
    case LB_GETCOUNT:
        return static_cast<LRESULT>(w.items.size());
    case LB_GETTEXTLEN:
        return validRow(w, wParam) ? static_cast<LRESULT>(w.items[wParam].text.size()) : LB_ERR;
    case LB_GETTEXT: {
        if (!validRow(w, wParam))
            return LB_ERR;
        const std::u16string& t = w.items[wParam].text;
        // The caller's buffer must hold the text and its terminator, one unit more than
        // LB_GETTEXTLEN returns.
        if (auto* out = reinterpret_cast<char16_t*>(lParam)) {
            std::copy(t.begin(), t.end(), out);
            out[t.size()] = 0;
        }
        return static_cast<LRESULT>(t.size());
    }
    case LB_GETITEMDATA:
        return validRow(w, wParam) ? w.items[wParam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (!validRow(w, wParam))
            return LB_ERR;
        w.items[wParam].data = lParam;
        return TRUE;
    default:
        return DefWindowProcW(handleOf(w), message, wParam, lParam);
    }
}

void editChar(Window& w, char16_t c) {
    // 8 is the backspace character. Other codes below 32, such as Enter and Tab, change nothing
    // and send no EN_CHANGE.
    if (c == 8) {
        if (w.text.empty())
            return;
        w.text.pop_back();
    } else if (c >= 32) {
        if (static_cast<int>(w.text.size()) >= w.textLimit)
            return; // the handheld beeps; the text stays
        w.text.push_back(c);
    } else {
        return;
    }
    backend().dialogsChanged();
    notifyParent(w, EN_CHANGE);
}

void listStylus(Window& w, int y) {
    // y counts from the top of the box, so the scrolled-off rows are added. A tap below the last
    // row or on the selected one is ignored, which spares the parent a notice without a change.
    int row = w.topRow + y / kListRowHeight;
    if (row < 0 || row >= static_cast<int>(w.items.size()) || row == w.currentRow)
        return;
    w.currentRow = row;
    backend().dialogsChanged();
    if (w.style & LBS_NOTIFY)
        notifyParent(w, LBN_SELCHANGE);
}

void listStep(Window& w, int step) {
    int count = static_cast<int>(w.items.size());
    if (count == 0)
        return;
    // With nothing selected, either arrow picks row 0. At the ends the clamp returns the current
    // row, and the next check leaves without a notice.
    int row = std::clamp(w.currentRow < 0 ? 0 : w.currentRow + step, 0, count - 1);
    if (row == w.currentRow)
        return;
    w.currentRow = row;
    scrollToCurrent(w);
    backend().dialogsChanged();
    if (w.style & LBS_NOTIFY)
        notifyParent(w, LBN_SELCHANGE);
}

} // namespace

LRESULT controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (!w)
        return 0;
    switch (message) {
    case WM_CHAR:
        if (w->kind == ControlKind::Edit)
            editChar(*w, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (w->kind == ControlKind::ListBox && (wParam == VK_UP || wParam == VK_DOWN))
            listStep(*w, wParam == VK_UP ? -1 : 1);
        return 0;
    case EM_LIMITTEXT:
        // A limit of 0 means the largest one. Greater requests are cut to the same value, so the
        // conversion to int cannot turn negative.
        w->textLimit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return 0;
    case BM_CLICK:
        if (w->kind == ControlKind::Button && w->enabled)
            notifyParent(*w, BN_CLICKED);
        return 0;
    case WM_LBUTTONDOWN:
        if (w->kind == ControlKind::ListBox)
            listStylus(*w, GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (w->kind == ControlKind::Button && w->enabled)
            notifyParent(*w, BN_CLICKED);
        return 0;
    default:
        break;
    }
    // The range test covers list messages that listMessage has no case for; those reach
    // DefWindowProcW from there.
    if (w->kind == ControlKind::ListBox && message >= LB_ADDSTRING && message <= LB_SETITEMDATA)
        return listMessage(*w, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace platform::detail
