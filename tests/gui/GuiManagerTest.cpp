// GuiManager and WinGuiManager: screens, message handling in order, stylus and key translation.
#include "engine/gui/GuiManager.h"

#include "engine/graphics/ApplicationActivity.h"
#include "engine/gui/VirtualKeys.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "tests/gui/GuiAppSupport.h"

namespace {

// Puts a logging probe on the active screen as its root form, so a test can tell both what the
// manager returned and what really reached the form. Most tests call handleMessage directly and so
// bypass the message queue.
class GuiManagerTest : public GuiAppTest {
protected:
    void SetUp() override {
        GuiAppTest::SetUp();
        root = makeProbe(log, "Form", {0, 0, 320, 240});
        // Makes the probe claim the keys and characters it gets; the test for unhandled input
        // turns this off.
        root->handles = true;
        root->onStylusHook = [this](const StylusEvent& e) {
            lastEvent = e;
            return true;
        };
        app.setActiveScreen(&screen);
        // Drops whatever activating the screen logged, so each test starts with an empty log.
        log.clear();
    }

    CountedRef<Probe> root;
    // Each build returns the same probe, so root stays valid when the screen is set again. The
    // screen is destroyed before the inherited app, which is why TearDown has to clear the active
    // screen first.
    FunctionScreen screen{[this] { return CountedRef<Widget>(root); }};
    StylusEvent lastEvent;
};

// One message with the activity state set beforehand, the expected return value, and the exact log
// it must leave on the form.
struct MessageCase {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool active;
    bool handled;
    CallLog reached;
};

TEST_F(GuiManagerTest, MessagesAreHandledInOrder) {
    // Being handled and reaching the form are separate: an inactive application swallows the timer
    // without a tick, yet still passes keys on. The character case carries extra high bits: of
    // 0x10041 only the low 16 bits, 0x41 or 65, may arrive.
    const MessageCase cases[] = {
        {"timer", WM_TIMER, 1, 0, true, true, {"Form:tick"}},
        {"timer while inactive", WM_TIMER, 1, 0, false, true, {}},
        {"unknown virtual key", WM_KEYDOWN, VK_F13, 0, true, false, {}},
        {"backslash key", WM_KEYDOWN, 220, 0, true, true, {"Form:key43d"}},
        {"slash key released", WM_KEYUP, 191, 0, true, true, {"Form:key79u"}},
        {"system key", WM_SYSKEYDOWN, 'Q', 0, true, true, {"Form:key45d"}},
        {"system key released", WM_SYSKEYUP, VK_ESCAPE, 0, true, true, {"Form:key1u"}},
        {"key while inactive", WM_KEYDOWN, VK_RETURN, 0, false, true, {"Form:key2d"}},
        {"character", WM_CHAR, 0x10041, 0, true, true, {"Form:char65"}},
        {"stylus down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), true, true, {"Form:stylus2"}},
        {"right button up", WM_RBUTTONUP, 0, MAKELPARAM(5, 6), true, true, {"Form:stylus1"}},
        {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6), true, false, {}},
        {"paint", WM_PAINT, 0, 0, true, false, {}},
    };
    for (const MessageCase& c : cases) {
        log.clear();
        // Set for every case, since an earlier one may have left the application inactive.
        app.setActive(c.active);
        EXPECT_EQ(app.handleMessage(window, c.message, c.wParam, c.lParam), c.handled) << c.what;
        EXPECT_EQ(log, c.reached) << c.what;
    }
}

TEST_F(GuiManagerTest, UnhandledKeysAndCharactersAreNotHandled) {
    // The form still receives both events, as the log shows; only its refusal has to come back as
    // the return value.
    root->handles = false;
    EXPECT_FALSE(app.handleMessage(window, WM_KEYDOWN, 'A', 0));
    EXPECT_FALSE(app.handleMessage(window, WM_CHAR, 'a', 0));
    EXPECT_EQ(log, (CallLog{"Form:key58d", "Form:char97"}));
}

TEST_F(GuiManagerTest, MessagesForAnotherWindowAreNotHandled) {
    HWND other =
        CreateWindowExW(0, u"OrvaneGuiTest", u"Other", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Both messages would be handled for the main window, so the window handle alone makes the
    // difference.
    EXPECT_FALSE(app.handleMessage(other, WM_TIMER, 1, 0));
    EXPECT_FALSE(app.handleMessage(other, WM_KEYDOWN, VK_RETURN, 0));
    EXPECT_TRUE(log.empty());
}

TEST_F(GuiManagerTest, StylusCoordinatesAreSigned16BitsAndModifiersAreMapped) {
    // 65535 and 65534 read as signed 16-bit numbers are -1 and -2, the kind of position a pen has
    // left of or above the window.
    EXPECT_TRUE(app.handleMessage(window, WM_LBUTTONUP, MK_SHIFT | MK_CONTROL | MK_RBUTTON | MK_MBUTTON,
                                  MAKELPARAM(65535, 65534)));
    EXPECT_EQ(lastEvent.type, kStylusUp);
    EXPECT_EQ(lastEvent.button, kButtonLeft);
    EXPECT_EQ(lastEvent.x, -1);
    EXPECT_EQ(lastEvent.y, -2);
    EXPECT_EQ(lastEvent.modifiers, kModShift | kModControl | kModRightButton | kModMiddleButton);
    EXPECT_TRUE(app.handleMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, 8)));
    EXPECT_EQ(lastEvent.type, kStylusMove);
    // A move has no button of its own; the held left button shows up only among the modifiers.
    EXPECT_EQ(lastEvent.button, kButtonNone);
    EXPECT_EQ(lastEvent.modifiers, kModLeftButton);
    EXPECT_EQ(lastEvent.x, 7);
    EXPECT_EQ(lastEvent.y, 8);
}

TEST_F(GuiManagerTest, WithoutAPointerSinkStylusMessagesAreNotHandled) {
    { TestSink gone; } // the last sink made is the global one; destroying it leaves none
    // The fixture's own sink still exists here but is no longer the registered one. Stylus
    // messages depend on the registered sink, so the rest would prove nothing if this failed.
    ASSERT_EQ(pointerSink(), nullptr);
    EXPECT_FALSE(app.handleMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)));
    EXPECT_FALSE(app.translateStylusMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 6)));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(app.handleMessage(window, WM_KEYDOWN, VK_RETURN, 0)) << "keys do not need the sink";
}

TEST_F(GuiManagerTest, ActivationFollowsTheLowWordOfTheWordParameter) {
    struct Case {
        WORD state;
        bool active;
    } cases[] = {{WA_INACTIVE, false}, {WA_ACTIVE, true}, {WA_INACTIVE, false}, {WA_CLICKACTIVE, true}};
    for (const Case& c : cases) {
        // The high word is set to 1 on purpose. With WA_INACTIVE the whole parameter is 0x10000,
        // which is not zero, so a test of the full value would wrongly read it as active.
        EXPECT_TRUE(app.handleMessage(window, WM_ACTIVATE, MAKEWPARAM(c.state, 1), 0));
        EXPECT_EQ(app.isActive(), c.active);
        // The graphics side asks this global function, so it has to change together with the
        // manager's own state.
        EXPECT_EQ(applicationIsActive(), c.active);
    }
}

TEST_F(GuiManagerTest, IdleRendersOnlyWhileActive) {
    // The flag stays set through the inactive idle call, so the frame is still due when the
    // application becomes active again.
    setRedrawFlag(true);
    app.setActive(false);
    app.idle();
    EXPECT_TRUE(redrawFlag()) << "an inactive application renders nothing";
    app.setActive(true);
    app.idle();
    EXPECT_FALSE(redrawFlag());
}

TEST_F(GuiManagerTest, DestroyPostsTheQuitMessage) {
    EXPECT_TRUE(app.handleMessage(window, WM_DESTROY, 0, 0));
    MSG msg{};
    // Taking the message out also keeps WM_QUIT from staying in the queue.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
}

TEST_F(GuiManagerTest, QuitDestroysAndHideMinimisesTheMainWindow) {
    app.hide();
    EXPECT_TRUE(IsIconic(window));
    // Destroying the window sends WM_DESTROY through testAppWindowProc to the manager, which posts
    // the quit message. GetMessageW returns 0 for WM_QUIT, hence the EXPECT_FALSE below.
    app.quit();
    EXPECT_FALSE(IsWindow(window));
    MSG msg{};
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(GuiManagerTest, FullScreenAsksTheShellWithFlags42Only) {
    // Clears earlier requests, so the record can only come from the call below.
    platform::resetShellRecord();
    app.setFullScreen();
    EXPECT_EQ(platform::shellRecord().fullScreenWindow, window);
    EXPECT_EQ(platform::shellRecord().fullScreenFlags,
              DWORD(SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
    // The three hide flags are 2, 8 and 32, which add up to 42; a further flag would change the
    // sum.
    EXPECT_EQ(platform::shellRecord().fullScreenFlags, 42u);
}

TEST_F(GuiManagerTest, SettingTheActiveScreenAgainRebuildsItsForm) {
    // The first build happened in SetUp. Setting the same screen again must not be skipped as a
    // change to nothing: it builds the form anew.
    EXPECT_EQ(screen.builds, 1);
    EXPECT_TRUE(isActiveScreen(&screen));
    switchScreen(&screen);
    EXPECT_EQ(screen.builds, 2);
    EXPECT_TRUE(isActiveScreen(&screen));
}

TEST_F(GuiManagerTest, SwitchingDeactivatesTheOldScreenBeforeBuildingTheNew) {
    bool oldFormGone = false;
    FunctionScreen next([&] {
        // Sampled while the new form is being built, the only moment that shows the order; after
        // the switch the old form would be gone either way.
        oldFormGone = !screen.rootForm();
        return CountedRef<Widget>(new Widget);
    });
    switchScreen(&next);
    EXPECT_TRUE(oldFormGone);
    EXPECT_FALSE(isActiveScreen(&screen));
    EXPECT_TRUE(isActiveScreen(&next));
    EXPECT_TRUE(redrawFlag()) << "activation asks for the first frame";
    // The local screen must be deactivated before it goes out of scope, or the manager would keep
    // a pointer to a destroyed object. Without a screen, keys, characters and stylus events are
    // all refused.
    app.setActiveScreen(nullptr);
    EXPECT_FALSE(next.rootForm());
    EXPECT_FALSE(app.onKey(kKeyEnter, true));
    EXPECT_FALSE(app.onChar(u'a'));
    EXPECT_FALSE(sink.onStylus({}));
}

TEST_F(GuiManagerTest, KeyboardModeOnlyWithoutAPointer) {
    EXPECT_FALSE(isKeyboardMode());
    struct NoPointer : PointerSink {
        bool hasPointer() const override { return false; }
    };
    {
        // Becomes the registered sink in place of the fixture's. Its end leaves none registered,
        // which counts as keyboard mode too.
        NoPointer keysOnly;
        EXPECT_TRUE(isKeyboardMode());
    }
    EXPECT_TRUE(isKeyboardMode()) << "no sink at all";
}

TEST(GuiFlagsTest, SetAndClearBits) {
    // The flags are global and this test has no fixture, so it expects them to be 0 at the start
    // and leaves them at 0. Setting and clearing touch only the bits named: 3 without 1 leaves 2.
    setGuiFlags(kGuiFlagNoHover | 1, true);
    EXPECT_EQ(guiFlags(), 3);
    setGuiFlags(1, false);
    EXPECT_EQ(guiFlags(), kGuiFlagNoHover);
    setGuiFlags(kGuiFlagNoHover, false);
    EXPECT_EQ(guiFlags(), 0);
}

// Engine codes follow the keyboard rows, not the alphabet: Z, C, B and M give 70, 72, 74 and 76,
// and 0 comes after 9. A lower-case 'a' is no letter key, as virtual keys use the capitals, and
// 0xFFFF checks a value far beyond the 256 key codes.
TEST(VirtualKeyTest, MapsTheHandheldKeysToEngineKeys) {
    struct Case {
        UINT virtualKey;
        KeyCode code;
    } cases[] = {
        {VK_BACK, 4},
        {VK_TAB, 44},
        {VK_RETURN, 2},
        {VK_SHIFT, 69},
        {VK_CONTROL, 81},
        {VK_MENU, 83},
        {VK_ESCAPE, 1},
        {VK_SPACE, 3},
        {VK_PRIOR, 12},
        {VK_NEXT, 13},
        {VK_END, 15},
        {VK_HOME, 14},
        {VK_LEFT, 10},
        {VK_UP, 8},
        {VK_RIGHT, 11},
        {VK_DOWN, 9},
        {VK_SNAPSHOT, 6},
        {VK_INSERT, 16},
        {VK_DELETE, 17},
        {'1', 31},
        {'9', 39},
        {'0', 40},
        {'A', 58},
        {'B', 74},
        {'C', 72},
        {'Q', 45},
        {'Z', 70},
        {'M', 76},
        {'L', 66},
        {VK_LWIN, 82},
        {VK_RWIN, 85},
        {VK_APPS, 86},
        {VK_MULTIPLY, 90},
        {VK_ADD, 92},
        {VK_SUBTRACT, 91},
        {VK_DIVIDE, 89},
        {VK_F1, 18},
        {VK_F12, 29},
        {VK_NUMLOCK, 88},
        {VK_SCROLL, 7},
        {186, 67},
        {187, 42},
        {188, 77},
        {189, 41},
        {190, 78},
        {191, 79},
        {192, 30},
        {219, 55},
        {220, 43},
        {221, 56},
        {222, 68},
        {VK_F13, kNoKey},
        {VK_NUMPAD0, kNoKey},
        {0, kNoKey},
        {'a', kNoKey},
        {VK_DECIMAL, kNoKey},
        {0xFFFF, kNoKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateVirtualKey(c.virtualKey), c.code) << c.virtualKey;
}

// Guards the whole table where the cases above only sample it: an entry added or lost changes the
// count. It counts virtual keys, not distinct engine codes.
TEST(VirtualKeyTest, ExactlyEightyNineKeysHaveAnEngineCodeAndNoneGivesTheRightHandOnes) {
    int mapped = 0;
    for (UINT vk = 0; vk < 256; ++vk) {
        KeyCode code = translateVirtualKey(vk);
        if (code == kNoKey)
            continue;
        ++mapped;
        // Windows sends the same VK_RETURN for both Enter keys and a general code for Shift,
        // Control and Alt, so the right-hand engine codes must not come out of this translation.
        for (const char* name : {"None", "RShift", "RAlt", "RCtrl", "GrayEnter"})
            EXPECT_NE(code, keyCodeByName(name)) << vk;
    }
    EXPECT_EQ(mapped, 89);
}

} // namespace
