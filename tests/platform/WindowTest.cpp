// Windows, the queue, timers, input packing and activation on the headless device.
#include <gtest/gtest.h>

#include "TestWindow.h"
#include "platform/Headless.h"
#include "platform/Shell.h"
#include "platform/Time.h"

namespace {

using platform::headless::Coords;
using testwin::receivedOf;

// Gives each test a fresh device with the main window already shown, and an empty message record.
// Nothing reaches the record afterwards except what the test itself causes.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come first: a class left registered by an earlier test would make
        // createMainWindow return null.
        platform::headless::reset();
        window = testwin::createMainWindow();
        ASSERT_NE(window, nullptr);
        // Delivers the start-up messages so that they can be thrown away below. Virtual time does
        // not move here, so timer 1 still has its first full period ahead.
        platform::headless::runUntilIdle();
        testwin::received().clear();
    }
    void TearDown() override { platform::headless::reset(); }
    HWND window = nullptr;
};

TEST_F(WindowTest, ClassAndWindow) {
    EXPECT_EQ(FindWindowW(testwin::kClassName, nullptr), window);
    EXPECT_EQ(FindWindowW(u"orvanetestwindow", nullptr), window); // class names ignore case
    EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
    WNDCLASSW again{};
    // Another window procedure does not help: the name alone decides that the class is taken.
    again.lpfnWndProc = DefWindowProcW;
    again.lpszClassName = testwin::kClassName;
    EXPECT_EQ(RegisterClassW(&again), 0) << "a class registers once";
    EXPECT_EQ(CreateWindowExW(0, u"Unknown", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);

    RECT r{};
    ASSERT_TRUE(GetWindowRect(window, &r));
    // The window was created with the size the device reports, so this checks GetDeviceCaps, the
    // window and GetSystemMetrics against each other.
    EXPECT_EQ(r.right - r.left, 240);
    EXPECT_EQ(r.bottom - r.top, 320);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowTest, ShowMinimiseAndDestroy) {
    // The test never runs the loop before it looks at the record, so WM_ACTIVATE has to be
    // delivered inside ShowWindow and SetForegroundWindow.
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    ASSERT_FALSE(receivedOf(WM_ACTIVATE).empty());
    EXPECT_EQ(LOWORD(receivedOf(WM_ACTIVATE).back().wParam), WA_INACTIVE);
    // Bringing a minimised window to the front also restores it.
    SetForegroundWindow(window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(LOWORD(receivedOf(WM_ACTIVATE).back().wParam), WA_ACTIVE);

    EXPECT_FALSE(DestroyWindow(nullptr));
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(DestroyWindow(window)) << "a second destroy is harmless";
    EXPECT_FALSE(IsWindow(window));
    // The refused second destroy must not send WM_DESTROY again, or a second quit message would be
    // posted.
    EXPECT_EQ(receivedOf(WM_DESTROY).size(), 1u);
    // The window procedure posted the quit message; the loop ends with its code.
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(FindWindowW(testwin::kClassName, nullptr), nullptr);
}

TEST_F(WindowTest, TimerEvery166Milliseconds) {
    // 1000 / 166 gives 6 whole periods, the last one due at 996.
    platform::headless::advanceTicks(1000);
    auto timers = receivedOf(WM_TIMER);
    ASSERT_EQ(timers.size(), 6u);
    for (size_t i = 0; i < timers.size(); ++i) {
        EXPECT_EQ(timers[i].wParam, 1u);
        // Each message is seen at its own due time (166, 332 and so on) and not at 1000, so
        // advanceTicks has to stop the clock at each due timer and let the loop run there.
        EXPECT_EQ(timers[i].tick, 166u * (i + 1));
    }
    EXPECT_EQ(GetTickCount(), 1000u);
    // No time, no timer; a killed timer stays silent.
    platform::headless::runUntilIdle();
    // The seventh timer is due at 1162 and the clock stands at 1000, so running the loop alone
    // brings nothing.
    EXPECT_EQ(receivedOf(WM_TIMER).size(), 6u);
    KillTimer(window, 1);
    platform::headless::advanceTicks(1000);
    EXPECT_EQ(receivedOf(WM_TIMER).size(), 6u);
}

TEST_F(WindowTest, TimerMessagesDoNotPileUp) {
    // Time that passes without the loop running gives one WM_TIMER, not one per period.
    platform::advanceClock(1000);
    // advanceClock only moves the counter, unlike advanceTicks. Six periods have passed by now,
    // but the timer is merely due, and it is delivered once.
    platform::headless::runUntilIdle();
    EXPECT_EQ(receivedOf(WM_TIMER).size(), 1u);
}

TEST_F(WindowTest, TimerProcedureIsCalled) {
    // The lambda has to convert to a plain function pointer and so cannot capture; a static is its
    // way to count. It is set to zero again below in case the test is repeated in one process.
    static int calls = 0;
    calls = 0;
    // Without a window the id passed in is not used: SetTimer chooses one and returns it, and
    // KillTimer needs that value.
    UINT_PTR id = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
    EXPECT_NE(id, 0u);
    platform::headless::advanceTicks(250);
    // Due at 100 and 200; the third call would come at 300, after the 250 ms have passed.
    EXPECT_EQ(calls, 2);
    KillTimer(nullptr, id);
}

TEST_F(WindowTest, KeysAndCharacters) {
    // Pairs of virtual key and the character it gives without Shift, so 'A' gives a small a.
    // Enter, Backspace and Escape give control characters, while arrows and function keys give
    // none.
    struct Case {
        UINT vk;
        char16_t character; // 0: none
    } cases[] = {{'A', u'a'},      {'7', u'7'},  {VK_RETURN, 13}, {VK_BACK, 8}, {VK_ESCAPE, 27},
                 {VK_SPACE, u' '}, {VK_LEFT, 0}, {VK_F1, 0},      {186, u';'},  {187, u'='},
                 {188, u','},      {189, u'-'},  {190, u'.'},     {191, u'/'},  {192, u'`'},
                 {219, u'['},      {220, u'\\'}, {221, u']'},     {222, u'\''}, {VK_NUMPAD0 + 5, u'5'}};
    for (const Case& c : cases) {
        testwin::received().clear();
        platform::headless::pressKey(c.vk);
        platform::headless::runUntilIdle();
        // A reference to the live record, not a copy; nothing runs the loop while it is in use.
        auto& got = testwin::received();
        // Fatal on failure, because the checks below index into the list.
        ASSERT_GE(got.size(), 2u) << c.vk;
        EXPECT_EQ(got[0].message, WM_KEYDOWN);
        EXPECT_EQ(got[0].wParam, c.vk);
        EXPECT_EQ(got[0].lParam & 0xFFFF, 1) << "repeat count";
        if (c.character) {
            // With a character there are three messages, and WM_CHAR stands between the press and
            // the release.
            ASSERT_EQ(got.size(), 3u) << c.vk;
            EXPECT_EQ(got[1].message, WM_CHAR);
            EXPECT_EQ(got[1].wParam, c.character) << c.vk;
        } else {
            EXPECT_EQ(got.size(), 2u) << c.vk;
        }
        EXPECT_EQ(got.back().message, WM_KEYUP);
        EXPECT_EQ(got.back().wParam, c.vk);
        // The shift is done in LPARAM because 1 << 31 does not fit a signed int.
        EXPECT_NE(got.back().lParam & (LPARAM(1) << 31), 0) << "transition bit of a release";
    }
}

TEST_F(WindowTest, ShiftAndSystemKeysAndText) {
    // With Shift held, the key gives a capital Q, where the table above gets small letters. Shift
    // itself gives no character.
    platform::headless::keyDown(VK_SHIFT);
    platform::headless::pressKey('Q');
    platform::headless::keyUp(VK_SHIFT);
    // Keys of the System kind arrive as WM_SYSKEYDOWN and WM_SYSKEYUP and add no WM_CHAR, which is
    // why only three characters are counted below.
    platform::headless::keyDown(VK_MENU, platform::headless::KeyKind::System);
    platform::headless::keyUp(VK_MENU, platform::headless::KeyKind::System);
    platform::headless::typeText(u"\u00e9\u20ac");
    platform::headless::runUntilIdle();
    auto chars = receivedOf(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, u'Q');
    EXPECT_EQ(chars[1].wParam, 0xE9u);
    // The euro sign arrives as one whole UTF-16 unit, not as bytes of some encoding.
    EXPECT_EQ(chars[2].wParam, 0x20ACu);
    EXPECT_EQ(receivedOf(WM_SYSKEYDOWN).size(), 1u);
    EXPECT_EQ(receivedOf(WM_SYSKEYUP).size(), 1u);
}

TEST_F(WindowTest, StylusPacking) {
    // The top-left of the landscape picture is the bottom-left of the portrait screen.
    platform::headless::tap(0, 0, Coords::Landscape);
    // A landscape point (x, y) becomes the portrait point (y, 319 - x): (319, 239) gives (239, 0),
    // and (100, 50) gives (50, 219).
    platform::headless::stylusDown(319, 239, Coords::Landscape);
    platform::headless::stylusMove(100, 50, Coords::Landscape);
    platform::headless::stylusUp(100, 50, Coords::Landscape);
    platform::headless::runUntilIdle();
    auto downs = receivedOf(WM_LBUTTONDOWN);
    auto ups = receivedOf(WM_LBUTTONUP);
    auto moves = receivedOf(WM_MOUSEMOVE);
    ASSERT_EQ(downs.size(), 2u);
    ASSERT_EQ(ups.size(), 2u);
    // Only the explicit stylusMove gives a move; presses and releases add none, even when they are
    // at another place.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 0);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 319);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    // The button is already up when its release is reported, so the flag is clear.
    EXPECT_EQ(ups[0].wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(GET_X_LPARAM(downs[1].lParam), 239);
    EXPECT_EQ(GET_Y_LPARAM(downs[1].lParam), 0);
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].lParam), 219);
}

TEST_F(WindowTest, StylusOutsideAWindowIsNegativeInItsCoordinates) {
    // With the window's corner at (20, 30), the release at (5, 10) becomes (5 - 20, 10 - 30) =
    // (-15, -20).
    MoveWindow(window, 20, 30, 200, 200, FALSE);
    platform::headless::stylusDown(50, 50);
    platform::headless::stylusUp(5, 10); // the window that took the press gets the release
    platform::headless::runUntilIdle();
    auto ups = receivedOf(WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), -15);
    EXPECT_EQ(GET_Y_LPARAM(ups[0].lParam), -20);
    // -15 is stored as 65536 - 15 = 65521. GET_X_LPARAM restores the sign and LOWORD does not, so
    // code that reads positions with LOWORD sees a huge x here.
    EXPECT_EQ(LOWORD(ups[0].lParam), 65521) << "signed 16 bits in the low word";
}

TEST_F(WindowTest, ActivationArrivesAsWmActivate) {
    // Both changes happen before the loop runs; they must arrive as two messages in order and not
    // cancel out.
    platform::headless::setHostFocus(false);
    platform::headless::setHostFocus(true);
    platform::headless::runUntilIdle();
    auto act = receivedOf(WM_ACTIVATE);
    ASSERT_EQ(act.size(), 2u);
    EXPECT_EQ(LOWORD(act[0].wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(act[1].wParam), WA_ACTIVE);
}

TEST_F(WindowTest, SendGoesStraightPostWaitsForTheLoop) {
    EXPECT_EQ(SendMessageW(window, WM_USER + 1, 7, 8), 0);
    // The record grows before any loop has run: SendMessageW calls the window procedure itself and
    // returns its result.
    ASSERT_EQ(testwin::received().size(), 1u);
    PostMessageW(window, WM_USER + 2, 0, 0);
    EXPECT_EQ(testwin::received().size(), 1u);
    platform::headless::runUntilIdle();
    EXPECT_EQ(testwin::received().back().message, WM_USER + 2);
    // A handle that belongs to no window is refused at once, so nothing is queued for it.
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0));
    EXPECT_EQ(SendMessageW(nullptr, WM_USER, 0, 0), 0);
}

TEST_F(WindowTest, TextOfAWindow) {
    char16_t buffer[8];
    // Eight units hold seven characters and the terminator, so "Orvane test" is cut after the
    // space; the result does not count the terminator.
    EXPECT_EQ(GetWindowTextW(window, buffer, 8), 7);
    EXPECT_EQ(std::u16string(buffer), u"Orvane ");
    // The byte 0xE9 is one character in the narrow code page. It becomes one UTF-16 unit and turns
    // back into the same byte, so the length is 4 both ways.
    SetWindowTextA(window, "Caf\xe9");
    char narrow[8];
    EXPECT_EQ(GetWindowTextA(window, narrow, 8), 4);
    EXPECT_STREQ(narrow, "Caf\xe9");
    EXPECT_EQ(GetWindowTextLengthW(window), 4);
}

TEST_F(WindowTest, ShellCallsAreRecorded) {
    EXPECT_TRUE(SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
    // The three flags combined: 0x02 | 0x08 | 0x20.
    EXPECT_EQ(platform::shellRecord().fullScreenFlags, 0x2Au);
    EXPECT_EQ(platform::shellRecord().fullScreenWindow, window);
    EXPECT_TRUE(SHSipPreference(window, SIP_UP));
    EXPECT_EQ(platform::shellRecord().sipState, SIP_UP);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right, 240) << "the window stays as it is";
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_SHOWTASKBAR));
}

TEST_F(WindowTest, GetMessageEndsWhenNoInputWillCome) {
    // A loop without any input source ends instead of waiting forever.
    MSG msg{};
    int dispatched = 0;
    // Timer 1 is still set, but virtual time stands still here, so it never falls due. GetMessageW
    // then has to report a quit, or the test would hang.
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++dispatched;
    }
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(WindowTest, ScheduledAdvanceDrivesTheProgramsOwnLoop) {
    int steps = 0;
    // Called when the queue has run dry. True says that more is on its way, and false lets
    // GetMessageW end the loop. The first call schedules 500 ms and the second one gives up.
    platform::headless::setIdleHandler([&] {
        if (steps++ == 0) {
            platform::headless::scheduleAdvance(500);
            return true;
        }
        return false;
    });
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0))
        DispatchMessageW(&msg);
    // Due at 166, 332 and 498, all within the scheduled 500 ms.
    EXPECT_EQ(receivedOf(WM_TIMER).size(), 3u);
    EXPECT_EQ(GetTickCount(), 500u);
}

} // namespace

namespace {

// Window procedures are plain functions, so what they saw is kept in globals.
int g_erased = 0;
std::vector<UINT> g_order;

// Handles the erase itself, as the game does, and leaves WM_PAINT to the default procedure.
LRESULT paintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_order.push_back(message);
    if (message == WM_ERASEBKGND) {
        ++g_erased;
        // Nonzero says that the background is done, so no default fill follows.
        return 1;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Neither paints nor passes WM_PAINT on to the default procedure, so its window stays invalid for
// good.
LRESULT neverValidates(HWND, UINT message, WPARAM, LPARAM) {
    g_order.push_back(message);
    return 0;
}

TEST(Paint, ShowingAndInvalidatingPaintOnce) {
    platform::headless::reset();
    WNDCLASSW wc{};
    wc.lpfnWndProc = paintProc;
    wc.lpszClassName = u"PaintTest";
    RegisterClassW(&wc);
    HWND w =
        CreateWindowExW(0, u"PaintTest", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
    // Drops the messages of creation, so that the first entry is the paint. g_erased is left alone
    // and counts from the start.
    g_order.clear();
    UpdateWindow(w);
    ASSERT_EQ(g_order.size(), 2u);
    EXPECT_EQ(g_order[0], WM_PAINT);
    // The erase comes from inside the default handling of WM_PAINT, hence after it. UpdateWindow
    // does all this without the loop.
    EXPECT_EQ(g_order[1], WM_ERASEBKGND);
    UpdateWindow(w); // valid now: nothing
    platform::headless::runUntilIdle();
    EXPECT_EQ(g_order.size(), 2u);
    // FALSE asks for no erase, so a paint comes alone and g_erased stays at 1.
    InvalidateRect(w, nullptr, FALSE);
    platform::headless::runUntilIdle();
    ASSERT_EQ(g_order.size(), 3u);
    EXPECT_EQ(g_order[2], WM_PAINT);
    EXPECT_EQ(g_erased, 1);

    WNDCLASSW lazy{};
    lazy.lpfnWndProc = neverValidates;
    lazy.lpszClassName = u"Lazy";
    RegisterClassW(&lazy);
    CreateWindowExW(0, u"Lazy", u"", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_order.clear();
    EXPECT_LT(platform::headless::runUntilIdle(), 5)
        << "a window that never validates does not spin the loop";
    // These tests have no fixture to clean up, so both classes and windows are dropped here for
    // the tests that follow.
    platform::headless::reset();
}

} // namespace
