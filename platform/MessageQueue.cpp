// The message queue and loop: posting, sending, timers, key translation and dispatch.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/Backend.h"
#include "platform/Instance.h"
#include "platform/Time.h"
#include "platform/WindowSystem.h"

namespace {

using platform::detail::find;

// A timer is known by its window and id together; due is an absolute tick. While queued is set no
// second WM_TIMER is made, so a slow program does not pile them up.
struct Timer {
    HWND window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;
    DWORD due = 0;
    TIMERPROC proc = nullptr;
    bool queued = false; // a WM_TIMER of it waits in the queue
};

struct Queue {
    std::deque<MSG> messages;
    std::vector<Timer> timers;
    // A quit is a flag and not an entry in messages, so waiting messages that pass the filter are
    // taken before it, however late they were posted.
    bool quitPosted = false;
    int quitCode = 0;
    bool shiftDown = false;
    UINT_PTR nextTimerId = 0x7000;
};

Queue& queue() {
    static Queue q;
    return q;
}

// Reads the wrapped 32-bit difference as signed: now 5 has reached due 0xFFFFFFFB, as the
// difference is 10. Equal ticks count as reached.
bool reached(DWORD now, DWORD due) {
    return static_cast<std::int32_t>(now - due) >= 0;
}

// A null window matches messages of any window and of none; a 0, 0 filter passes all, and any
// other range includes both ends.
bool matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
    if (window && m.hwnd != window)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return m.message >= filterMin && m.message <= filterMax;
}

void noteTaken(const MSG& m) {
    if (m.message != WM_TIMER)
        return;
    for (Timer& t : queue().timers) {
        if (t.window == m.hwnd && t.id == m.wParam)
            t.queued = false;
    }
}

bool take(MSG* out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
    auto& messages = queue().messages;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (!matches(*it, window, filterMin, filterMax))
            continue;
        MSG m = *it;
        if (remove) {
            messages.erase(it);
            noteTaken(m);
        }
        if (out)
            *out = m;
        return true;
    }
    return false;
}

// Paint and timer messages are made only when the queue holds nothing else, as on the handheld;
// paint first.
bool generateTimers() {
    // True means that something was queued, not that it passes the caller's filter; callers take
    // again to find out. A paint returns at once, so due timers wait until it has left the queue.
    Queue& q = queue();
    if (!q.messages.empty())
        return false;
    if (HWND window = platform::detail::windowToPaint()) {
        // One WM_PAINT for each time the window became invalid, even when its procedure does not
        // validate it, so that such a window cannot keep the loop busy for ever.
        platform::detail::find(window)->invalid = false;
        q.messages.push_back(MSG{window, WM_PAINT, 0, 0, GetTickCount(), {0, 0}});
        return true;
    }
    DWORD now = GetTickCount();
    bool any = false;
    for (Timer& t : q.timers) {
        if (t.queued || !reached(now, t.due))
            continue;
        // Counting from the due tick keeps the beat: with period 10, due 100 and now 103, the next
        // is 110. At now 135 the tick 110 has passed as well, so missed beats are skipped and the
        // next is 145.
        t.due += t.period;
        if (reached(now, t.due))
            t.due = now + t.period;
        t.queued = true;
        // The callback travels in lParam, so DispatchMessageW can call it without looking for the
        // timer.
        MSG m{t.window, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, {0, 0}};
        q.messages.push_back(m);
        any = true;
    }
    return any;
}

bool takeQuit(MSG* out) {
    Queue& q = queue();
    if (!q.quitPosted)
        return false;
    q.quitPosted = false;
    if (out)
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), {0, 0}};
    return true;
}

// Gives 0 when the key makes no character. allKeys is false when the backend delivers text itself;
// then only the four control keys are translated, and typed characters do not come twice.
char16_t characterOf(UINT vk, bool shift, bool allKeys) {
    switch (vk) {
    case VK_BACK:
        return 8;
    case VK_TAB:
        return 9;
    case VK_RETURN:
        return 13;
    case VK_ESCAPE:
        return 27;
    default:
        break;
    }
    if (!allKeys)
        return 0;
    if (vk == VK_SPACE)
        return u' ';
    if (vk >= 'A' && vk <= 'Z')
        return shift ? char16_t(vk) : char16_t(vk + 32);
    if (vk >= '0' && vk <= '9') {
        static const char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[vk - '0'] : char16_t(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return char16_t(u'0' + (vk - VK_NUMPAD0));
    struct Oem {
        UINT vk;
        char16_t plain;
        char16_t shifted;
    };
    static const Oem oem[] = {
        {VK_OEM_1, u';', u':'},     {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'},
        {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
        {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},
        {VK_OEM_6, u']', u'}'},     {VK_OEM_7, u'\'', u'"'},     {VK_MULTIPLY, u'*', u'*'},
        {VK_ADD, u'+', u'+'},       {VK_SUBTRACT, u'-', u'-'},   {VK_DECIMAL, u'.', u'.'},
        {VK_DIVIDE, u'/', u'/'},
    };
    for (const Oem& o : oem) {
        if (o.vk == vk)
            return shift ? o.shifted : o.plain;
    }
    return 0;
}

// Runs at the start of each GetMessageW pass and of each PeekMessageW, so host input and later
// starts are served even while messages are plentiful.
void service() {
    platform::backend().pollInput();
    platform::serviceInstanceRequests();
}

} // namespace

namespace platform::detail {

void dropTimersOf(HWND window) {
    auto& timers = queue().timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window; }),
        timers.end());
}

void resetQueue() {
    queue() = Queue{};
}

} // namespace platform::detail

namespace platform {

bool nextTimerDue(DWORD* due) {
    bool any = false;
    DWORD now = GetTickCount();
    DWORD best = 0;
    for (const Timer& t : queue().timers) {
        if (t.queued)
            continue;
        // An overdue timer counts as due now, so the result never lies in the past: at 50, timers
        // due at 40 and 70 give 50.
        DWORD d = reached(now, t.due) ? now : t.due;
        if (!any || static_cast<std::int32_t>(d - best) < 0)
            best = d;
        any = true;
    }
    if (any && due)
        *due = best;
    return any;
}

bool queueEmpty() {
    return queue().messages.empty() && !queue().quitPosted;
}

bool quitPosted() {
    return queue().quitPosted;
}

} // namespace platform

BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    for (;;) {
        // Each pass tries waiting messages, then a posted quit, then paint and timers, and waits
        // only when all of these give nothing.
        service();
        if (take(msg, window, filterMin, filterMax, true))
            return msg->message == WM_QUIT ? FALSE : TRUE;
        if (takeQuit(msg))
            return FALSE;
        if (generateTimers())
            continue;
        int timeout = -1;
        DWORD due = 0;
        // Time to the nearest timer, or -1 without one: due 140 at tick 100 gives 40. The clock
        // can pass the due tick between the two reads, hence the floor of 0.
        if (platform::nextTimerDue(&due))
            timeout =
                static_cast<int>(std::max<std::int32_t>(0, static_cast<std::int32_t>(due - GetTickCount())));
        // Messages that came in during the wait outrank a false answer; otherwise the next pass
        // takes the quit set here.
        if (!platform::backend().waitForInput(timeout) && queue().messages.empty()) {
            // No input will ever come: the device is switched off, the program ends.
            PostQuitMessage(0);
        }
    }
}

BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    service();
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (take(msg, window, filterMin, filterMax, remove))
        return TRUE;
    // Reported whatever the window and filter, which is why dropInput has to post it again.
    // Without PM_REMOVE the quit stays posted.
    if (queue().quitPosted) {
        if (msg)
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue().quitCode), 0, GetTickCount(), {0, 0}};
        if (remove)
            queue().quitPosted = false;
        return TRUE;
    }
    if (generateTimers())
        return take(msg, window, filterMin, filterMax, remove) ? TRUE : FALSE;
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg)
        return FALSE;
    Queue& q = queue();
    bool down = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool up = msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
    // Shift is known only from keys that pass through here, so a loop has to hand over the Shift
    // keys too, or later characters come out in the wrong case.
    if (msg->wParam == VK_SHIFT && (down || up))
        q.shiftDown = down;
    if (!down)
        return FALSE;
    char16_t c =
        characterOf(static_cast<UINT>(msg->wParam), q.shiftDown, !platform::backend().deliversText());
    if (!c)
        return FALSE;
    UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // The character comes right after its key, before anything posted later.
    q.messages.push_front(MSG{msg->hwnd, charMessage, c, msg->lParam, GetTickCount(), {0, 0}});
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
    if (!msg)
        return 0;
    // Comes before the window lookup, so a timer with a callback also works without a window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    platform::detail::Window* w = find(msg->hwnd);
    if (!w)
        return 0;
    return w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !find(window))
        return FALSE;
    queue().messages.push_back(MSG{window, message, wParam, lParam, GetTickCount(), {0, 0}});
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    platform::detail::Window* w = find(window);
    if (!w)
        return 0;
    return w->proc(window, message, wParam, lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using platform::detail::narrow;
    using platform::detail::widen;
    switch (message) {
    case WM_SETTEXT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // The wide copy lives only until this call returns, so the receiver must copy the text,
        // not keep the pointer.
        std::u16string text = widen(reinterpret_cast<LPCSTR>(lParam));
        return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        std::u16string text(static_cast<size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, u'\0');
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(text.size() - 1);
        std::string bytes = narrow(text);
        // wParam counts the terminating zero: with 4 and the text hello, n is 3 and the caller
        // gets hel and a zero.
        size_t n = std::min<size_t>(bytes.size(), wParam - 1);
        std::copy_n(bytes.data(), n, out);
        out[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case LB_GETTEXT: {
        LRESULT len = SendMessageW(window, LB_GETTEXTLEN, wParam, 0);
        if (len == LB_ERR)
            return LB_ERR;
        std::u16string text(static_cast<size_t>(len) + 1, u'\0');
        SendMessageW(window, LB_GETTEXT, wParam, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(len));
        std::string bytes = narrow(text);
        // No buffer size comes with this message: the caller provides room for the narrowed text
        // and a zero. A null buffer just gets the length.
        if (auto* out = reinterpret_cast<char*>(lParam)) {
            std::copy(bytes.begin(), bytes.end(), out);
            out[bytes.size()] = 0;
        }
        return static_cast<LRESULT>(bytes.size());
    }
    default:
        return SendMessageW(window, message, wParam, lParam);
    }
}

void PostQuitMessage(int exitCode) {
    queue().quitPosted = true;
    queue().quitCode = exitCode;
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (window && !find(window))
        return 0;
    Queue& q = queue();
    // The id passed in is ignored and a fresh one given each time, so such a timer is stopped with
    // the returned id.
    if (!window)
        id = q.nextTimerId++;
    // A period of 0 would leave the due tick at now, and a loop at a standing clock would not end.
    UINT period = std::max<UINT>(elapse, 1);
    for (Timer& t : q.timers) {
        // Arms the same timer anew; a WM_TIMER of it that already waits stays in the queue.
        if (t.window == window && t.id == id) {
            t.period = period;
            t.due = GetTickCount() + period;
            t.proc = proc;
            // 0 means failure, so id 0 is reported as 1; the timer itself keeps id 0.
            return id ? id : 1;
        }
    }
    q.timers.push_back(Timer{window, id, period, GetTickCount() + period, proc, false});
    return id ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    auto& timers = queue().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == timers.end())
        return FALSE;
    timers.erase(it);
    // A WM_TIMER already waiting for it is dropped as well.
    auto& messages = queue().messages;
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [&](const MSG& m) {
                                      // The message carries its own callback, so one left behind
                                      // would still call it after the timer is gone.
                                      return m.message == WM_TIMER && m.hwnd == window && m.wParam == id;
                                  }),
                   messages.end());
    return TRUE;
}
