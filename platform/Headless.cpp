// The headless device: the default backend, with virtual time and the input API for tests and scripts.
#include "platform/Headless.h"

#include <utility>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Instance.h"
#include "platform/MessageBox.h"
#include "platform/Png.h"
#include "platform/Time.h"
#include "platform/WindowSystem.h"

namespace platform {

namespace {

// While advancing is set, target is the absolute tick at which the scheduled advance ends;
// otherwise target means nothing.
struct HeadlessState {
    std::function<bool()> idle;
    bool scriptRun = false;
    bool advancing = false;
    DWORD target = 0;
};

HeadlessState& hs() {
    static HeadlessState s;
    return s;
}

// Tick counts wrap at 32 bits, so the difference is read as signed: 0xFFFFFFF0 is before 0x10,
// since the difference is -32. The answer holds only while the two lie less than 2^31 ms apart.
bool before(DWORD a, DWORD b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

// One step of a scheduled advance: to the next timer on the way, or to the end.
bool stepAdvance() {
    HeadlessState& s = hs();
    if (!s.advancing)
        return false;
    DWORD now = GetTickCount();
    DWORD due = 0;
    // With now 100, target 150 and a timer due at 120, the clock moves by 20 and the advance stays
    // open. A timer due exactly at the target needs no stop: the final jump reaches it and the
    // loop delivers it afterwards.
    if (nextTimerDue(&due) && before(due, s.target)) {
        if (before(now, due))
            advanceClock(due - now);
        return true;
    }
    if (before(now, s.target))
        advanceClock(s.target - now);
    s.advancing = false;
    return true;
}

// Takes the stylus and key messages out of the queue (a box in front takes them); a posted quit stays.
void dropInput() {
    MSG msg{};
    // PeekMessageW hands out a posted quit whatever the filter, but only once no message of the
    // range is left, and PM_REMOVE clears it. Hence it is posted again, with its exit code, for
    // each range.
    for (auto [first, last] : {std::pair{WM_KEYDOWN, WM_SYSCHAR}, std::pair{WM_MOUSEMOVE, WM_RBUTTONUP}}) {
        while (PeekMessageW(&msg, nullptr, first, last, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
        }
    }
}

class HeadlessBackend : public Backend {
public:
    // The timeout is ignored: a pending timer alone does not move the clock. With no advance and
    // no idle handler the answer is false, on which GetMessageW posts a quit if its queue is
    // empty.
    bool waitForInput(int) override {
        if (stepAdvance())
            return true;
        if (hs().idle)
            return hs().idle();
        return false;
    }
};

HeadlessBackend& headlessBackend() {
    static HeadlessBackend b;
    return b;
}

Backend* g_backend = nullptr;

void post(UINT message, int x, int y, headless::Coords coords, WPARAM keys) {
    if (coords == headless::Coords::Landscape)
        landscapeToPortrait(x, y, x, y);
    postStylus(message, x, y, keys);
}

} // namespace

Backend& backend() {
    return g_backend ? *g_backend : headlessBackend();
}

void setBackend(Backend* b) {
    g_backend = b;
}

namespace headless {

void reset(int screenWidth, int screenHeight) {
    setBackend(nullptr);
    // Windows go before the queue, so messages posted during their destruction are dropped too.
    // The idle handler and the script flag are cleared at the end; set them after a reset.
    detail::destroyAllWindows();
    detail::resetQueue();
    detail::resetDialogs();
    resetGapi();
    resetGdi();
    resetInput();
    resetShellRecord();
    clearMessageBoxAnswers();
    resetClock();
    setFrameFolder("");
    setScreenSize(screenWidth, screenHeight);
    hs() = HeadlessState{};
}

void stylusDown(int x, int y, Coords coords) {
    post(WM_LBUTTONDOWN, x, y, coords, MK_LBUTTON);
}

void stylusMove(int x, int y, Coords coords) {
    post(WM_MOUSEMOVE, x, y, coords, MK_LBUTTON);
}

void stylusUp(int x, int y, Coords coords) {
    post(WM_LBUTTONUP, x, y, coords, 0);
}

void tap(int x, int y, Coords coords) {
    stylusDown(x, y, coords);
    stylusUp(x, y, coords);
}

void keyDown(UINT virtualKey, KeyKind kind) {
    postKey(kind == KeyKind::System ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey);
}

void keyUp(UINT virtualKey, KeyKind kind) {
    postKey(kind == KeyKind::System ? WM_SYSKEYUP : WM_KEYUP, virtualKey);
}

void pressKey(UINT virtualKey) {
    keyDown(virtualKey);
    keyUp(virtualKey);
}

void typeText(const std::u16string& text) {
    postText(text);
}

void setHostFocus(bool focused) {
    postActivation(focused);
}

int runUntilIdle() {
    int count = 0;
    MSG msg{};
    // Ends while the clock stands, because generateTimers moves a timer's due tick past the
    // current one.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// From tick 0, with a 40 ms timer set at 0, advancing by 100 stops at 40 and 80 and then ends at
// 100. A posted quit breaks off the loop and leaves the advance scheduled.
void advanceTicks(DWORD milliseconds) {
    scheduleAdvance(milliseconds);
    runUntilIdle();
    while (hs().advancing && !quitPosted()) {
        stepAdvance();
        runUntilIdle();
    }
}

void setScriptRun(bool on) {
    hs().scriptRun = on;
}

bool scriptRun() {
    return hs().scriptRun && !g_backend;
}

bool waitInMessageBox() {
    // The program's own loop does not run behind the box, so later starts are answered from here.
    serviceInstanceRequests();
    HeadlessState& s = hs();
    bool more = true;
    if (s.advancing) {
        DWORD now = GetTickCount();
        if (before(now, s.target))
            advanceClock(s.target - now);
        s.advancing = false;
    } else {
        more = s.idle && s.idle();
    }
    // Comes last, so that input the idle handler has just posted is taken as well.
    dropInput();
    return more;
}

void setIdleHandler(std::function<bool()> handler) {
    hs().idle = std::move(handler);
}

void scheduleAdvance(DWORD milliseconds) {
    // A new call replaces a pending target; it does not add to it.
    hs().advancing = true;
    hs().target = GetTickCount() + milliseconds;
}

int raiseCount(HWND window) {
    detail::Window* w = detail::find(window);
    return w ? w->raiseCount : 0;
}

const DisplayMemory& display() {
    return displayMemory();
}

bool saveDisplayPng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb = displayRgb(true, w, h);
    return writePng(path, w, h, rgb);
}

bool savePortraitPng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb = displayRgb(false, w, h);
    return writePng(path, w, h, rgb);
}

} // namespace headless
} // namespace platform
