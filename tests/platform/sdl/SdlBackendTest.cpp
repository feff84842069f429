// The SDL window under SDL's offscreen driver: the landscape picture, scaling, input and message boxes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Gapi.h"
#include "platform/Headless.h"
#include "platform/Instance.h"
#include "platform/MessageBox.h"
#include "platform/Time.h"
#include "platform/Window.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/support/TempFolder.h"

namespace {

// Global because a window procedure is a plain function and cannot carry the fixture. SetUp
// empties it last, so a test sees only messages that came after its window was made.
std::vector<MSG> g_got;

// Records first and then passes the message on, so the window still behaves by default. Time and
// position stay zero, as no test looks at them.
LRESULT recordProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_got.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    return DefWindowProcW(window, message, wParam, lParam);
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // An accelerated window surface or renderer loads a GL stack that keeps its memory past
        // SDL_Quit (the leak checker would blame us); the test needs neither.
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        // Drops what an earlier test may have left in the platform's process-wide state before a
        // new backend is attached.
        platform::headless::reset();
        // The scale is 2: the 320 by 240 landscape picture fills a 640 by 480 window.
        backend = std::make_unique<platform::SdlBackend>(2);
        ASSERT_TRUE(backend->ready()) << backend->error();
        // The platform gets a bare pointer while the fixture keeps ownership, so the backend has
        // to live as long as the platform may use it.
        platform::setBackend(backend.get());
        WNDCLASSW wc{};
        wc.lpfnWndProc = recordProc;
        wc.lpszClassName = u"SdlTest";
        RegisterClassW(&wc);
        window = CreateWindowExW(0, u"SdlTest", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                                 nullptr);
        // Creating the window causes messages of its own; they are delivered here and then thrown
        // away.
        drain();
        g_got.clear();
    }
    // The platform is reset while the backend still exists; the other order could leave it with a
    // pointer to a destroyed object.
    void TearDown() override {
        platform::headless::reset();
        backend.reset();
    }
    // Two steps are needed: pollInput takes the waiting SDL events, and runUntilIdle lets the
    // resulting messages reach recordProc. A test that pushes events sees nothing in g_got before
    // this.
    void drain() {
        backend->pollInput();
        platform::headless::runUntilIdle();
    }
    // Keeps the order of arrival, so index 0 is the earliest message of that kind.
    std::vector<MSG> got(UINT message) {
        std::vector<MSG> out;
        for (const MSG& m : g_got) {
            if (m.message == message)
                out.push_back(m);
        }
        return out;
    }
    std::unique_ptr<platform::SdlBackend> backend;
    HWND window = nullptr;
};

TEST_F(SdlBackendTest, PortraitDisplayShowsAsScaledLandscape) {
    GXOpenDisplay(window, GX_FULLSCREEN);
    // The display memory is portrait, 240 pixels wide and 320 high, with 16 bits a pixel in 5-6-5
    // form. Portrait (x, y) appears in the picture at (319 - y, x), so (0, 319) lands at (0, 0).
    auto* memory = static_cast<std::uint16_t*>(GXBeginDraw());
    ASSERT_NE(memory, nullptr);
    memory[319 * 240 + 0] = 0xF800; // bottom-left of the portrait screen: top-left of the picture
    memory[0 * 240 + 239] = 0x001F; // top-right: bottom-right of the picture
    memory[0 * 240 + 0] = 0x07E0;   // top-left: top-right of the picture
    GXEndDraw();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->readWindow(pixels, w, h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // The top byte carries no colour and is masked off before comparing.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF; };
    // Full red in five bits, 31, must widen to 0xFF and not merely shift to 0xF8.
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(1, 1), 0xFF0000u) << "scaled by 2";
    // Window pixel (2, 0) belongs to picture pixel (1, 0), which was not drawn, so the red block
    // is exactly two pixels wide.
    EXPECT_EQ(at(2, 0), 0u);
    EXPECT_EQ(at(639, 479), 0x0000FFu);
    EXPECT_EQ(at(639, 0), 0x00FF00u);
    GXCloseDisplay();
}

TEST_F(SdlBackendTest, MouseBecomesPortraitStylus) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 1; // picture (0, 0) at scale 2
    e.button.y = 1;
    SDL_PushEvent(&e);
    // SDL copies an event when it is pushed, so the same variable can be changed and pushed again;
    // the button stays the left one.
    e.type = SDL_MOUSEBUTTONUP;
    // Halved by the scale this is picture (319, 239), which turned back to portrait is (239, 0).
    e.button.x = 639;
    e.button.y = 479;
    SDL_PushEvent(&e);
    drain();
    auto downs = got(WM_LBUTTONDOWN);
    auto ups = got(WM_LBUTTONUP);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 0);
    // Picture column 0 is the last portrait row, 319 - 0.
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 319);
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(GET_X_LPARAM(ups[0].lParam), 239);
    EXPECT_EQ(GET_Y_LPARAM(ups[0].lParam), 0);
}

TEST_F(SdlBackendTest, KeysAndTextBecomeKeyAndCharacterMessages) {
    struct Case {
        SDL_Keycode key;
        unsigned vk;
    } cases[] = {{SDLK_UP, VK_UP},
                 {SDLK_RETURN, VK_RETURN},
                 {SDLK_ESCAPE, VK_ESCAPE},
                 {SDLK_7, '7'},
                 {SDLK_q, 'Q'},
                 {SDLK_F5, VK_F1 + 4},
                 {SDLK_KP_4, VK_NUMPAD0 + 4},
                 {SDLK_SEMICOLON, 186},
                 {SDLK_BACKQUOTE, 192},
                 {SDLK_LEFTBRACKET, 219},
                 {SDLK_QUOTE, 222}};
    // Called without a NumLock argument, the function gives keypad keys their digits.
    for (const Case& c : cases)
        EXPECT_EQ(platform::virtualKeyOfSdlKey(c.key), c.vk) << c.key;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // Three bytes but two characters: 0xC3 0xA9 is the UTF-8 form of U+00E9, which must arrive as
    // one WM_CHAR.
    std::snprintf(t.text.text, sizeof(t.text.text), "a\xc3\xa9");
    SDL_PushEvent(&t);
    // Only the type changes; the event still holds the A key, so this releases the key pressed
    // above.
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    drain();
    ASSERT_EQ(got(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(got(WM_KEYDOWN)[0].wParam, unsigned('A'));
    auto chars = got(WM_CHAR);
    ASSERT_EQ(chars.size(), 2u) << "characters come from the text, not twice from the key";
    EXPECT_EQ(chars[0].wParam, unsigned('a'));
    EXPECT_EQ(chars[1].wParam, 0xE9u);
    EXPECT_EQ(got(WM_KEYUP).size(), 1u);
}

TEST_F(SdlBackendTest, KeypadWithoutNumLockGivesTheKeysBesideItsDigits) {
    // The last three rows give the same code in both states: plus, Enter and the separate arrow
    // key do not depend on NumLock.
    struct Case {
        SDL_Keycode key;
        unsigned numLockOn;
        unsigned numLockOff;
    } cases[] = {{SDLK_KP_7, VK_NUMPAD0 + 7, VK_HOME},    {SDLK_KP_8, VK_NUMPAD0 + 8, VK_UP},
                 {SDLK_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},   {SDLK_KP_4, VK_NUMPAD0 + 4, VK_LEFT},
                 {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},   {SDLK_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},
                 {SDLK_KP_1, VK_NUMPAD0 + 1, VK_END},     {SDLK_KP_2, VK_NUMPAD0 + 2, VK_DOWN},
                 {SDLK_KP_3, VK_NUMPAD0 + 3, VK_NEXT},    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT},
                 {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE}, {SDLK_KP_PLUS, VK_ADD, VK_ADD},
                 {SDLK_KP_ENTER, VK_RETURN, VK_RETURN},   {SDLK_UP, VK_UP, VK_UP}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::virtualKeyOfSdlKey(c.key, true), c.numLockOn) << c.key;
        EXPECT_EQ(platform::virtualKeyOfSdlKey(c.key, false), c.numLockOff) << c.key;
    }
    // The host's NumLock state comes with each key event.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_8;
    // The same key is pushed twice with different modifier states, so the state has to be taken
    // from each event and not once for the queue.
    e.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&e);
    e.key.keysym.mod = KMOD_NUM;
    SDL_PushEvent(&e);
    drain();
    auto downs = got(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wParam, VK_UP);
    EXPECT_EQ(downs[1].wParam, VK_NUMPAD0 + 8);
}

TEST_F(SdlBackendTest, FocusBecomesActivation) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    drain();
    auto act = got(WM_ACTIVATE);
    ASSERT_EQ(act.size(), 2u);
    // Only the low word tells the activation state; in Win32 the high word of WM_ACTIVATE says
    // whether the window is minimised.
    EXPECT_EQ(LOWORD(act[0].wParam), WA_INACTIVE);
    EXPECT_EQ(LOWORD(act[1].wParam), WA_ACTIVE);
}

TEST_F(SdlBackendTest, MessageBoxInTheWindowAnswersByKeys) {
    // The key is queued before the call, because MessageBoxW does not return until the box is
    // answered and takes the key from the queue itself.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    EXPECT_EQ(MessageBoxW(window, u"Pak\\a.pak", u"Cant create file", MB_RETRYCANCEL | MB_ICONERROR),
              IDCANCEL);
    // Return presses the button that has the focus, which is the first one, Yes, when the box
    // opens.
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    EXPECT_EQ(MessageBoxW(window, u"Start again?", u"Question", MB_YESNO | MB_ICONQUESTION), IDYES);
    // Tab moves the focus from Yes to No, so the Return after it gives the other answer.
    e.key.keysym.sym = SDLK_TAB;
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    EXPECT_EQ(MessageBoxW(window, u"Start again?", u"Question", MB_YESNO), IDNO);
}

// What a second start on the same root asks the first program, as one line; empty without answer.
std::string askAsASecondStart(const std::filesystem::path& socketPath, const std::string& request) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = socketPath.string();
    // The path must fit the fixed array together with its closing zero, so a length equal to the
    // array's size is already too long.
    if (path.size() >= sizeof(addr.sun_path))
        return "";
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    std::string answer;
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
        pollfd p{fd, POLLIN, 0};
        char buffer[16];
        // An answer may come in pieces, so reading goes on until a line end. Each wait lasts at
        // most two seconds, which keeps a silent first program from hanging the test.
        while (answer.find('\n') == std::string::npos && ::poll(&p, 1, 2000) > 0) {
            ssize_t n = ::read(fd, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    if (fd >= 0)
        ::close(fd);
    // Without a line end, find gives npos and whatever was read is returned whole.
    return answer.substr(0, answer.find('\n'));
}

TEST_F(SdlBackendTest, ASecondStartIsAnsweredWhileAMessageBoxWaits) {
    testing_support::TempFolder root;
    ASSERT_EQ(platform::claimInstance(root.path().string()), platform::InstanceRole::First);
    std::string answer;
    // The request needs its own thread, as the main one is held in MessageBoxW. Return is pushed
    // only after the answer came or was given up, so the box closes even when no answer arrives.
    std::thread secondStart([&] {
        answer = askAsASecondStart(root.path() / ".orvane.sock", "find SdlTest\n");
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RETURN;
        SDL_PushEvent(&e);
    });
    EXPECT_EQ(MessageBoxW(window, u"Open error", u"Error", MB_OK | MB_ICONERROR), IDOK);
    // The join must come before the answer is read; until then the other thread may still be
    // writing it.
    secondStart.join();
    platform::releaseInstance();
    EXPECT_EQ(answer, "yes") << "a second start must not take the root while the first one shows a box";
}

TEST_F(SdlBackendTest, RaisingTheWindow) {
    SetForegroundWindow(window);
    EXPECT_EQ(backend->raiseCount(), 1);
}

} // namespace

namespace {

TEST_F(SdlBackendTest, TitleAndMinimiseFollowTheProgramsWindow) {
    SetWindowTextW(window, u"Orvane \u00e9");
    backend->present();
    EXPECT_EQ(backend->windowTitle(), "Orvane \xc3\xa9");
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(window));
    // Bringing the window to the front also ends the minimised state, and the whole sequence
    // counts as one raise.
    SetForegroundWindow(window);
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(backend->raiseCount(), 1);
}

} // namespace
