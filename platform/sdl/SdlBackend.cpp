// The SDL window: the display memory turned into landscape and scaled, host input turned into messages.
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "platform/Instance.h"
#include "platform/MessageBox.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "platform/sdl/SdlImpl.h"

namespace platform {
namespace {

// Shows the simulated display in an SDL window and feeds the window's events back as Windows
// messages. On the way out, drawFrame turns the display memory into a texture, then lays dialogs
// and an open message box over it. On the way in, pollInput and waitForInput hand events to
// handleEvent, which posts key, stylus, text and activation messages. A message box is the
// exception: messageBox runs its own event loop and passes nothing on until a button is chosen.
// Two globals tie this together: g_active, the backend that answers message boxes, and g_box, the
// box being shown.
const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
};

SdlBackend* g_active = nullptr;

// The Shift and Ctrl state comes from SDL at the time of the call, but the left button comes from
// the caller, which tracks it across events.
WPARAM modifierKeys(bool buttonDown) {
    SDL_Keymod mod = sdl().SDL_GetModState();
    WPARAM keys = buttonDown ? MK_LBUTTON : 0;
    if (mod & KMOD_SHIFT)
        keys |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        keys |= MK_CONTROL;
    return keys;
}

// Declared ahead because the constructor registers it, while its body needs the box code further
// down.
int sdlMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);

struct KeyPair {
    int sdl;
    unsigned int vk;
};

// The keypad while NumLock is off.
constexpr KeyPair kKeypadNavigation[] = {
    {SDLK_KP_0, VK_INSERT}, {SDLK_KP_1, VK_END},   {SDLK_KP_2, VK_DOWN},        {SDLK_KP_3, VK_NEXT},
    {SDLK_KP_4, VK_LEFT},   {SDLK_KP_5, VK_CLEAR}, {SDLK_KP_6, VK_RIGHT},       {SDLK_KP_7, VK_HOME},
    {SDLK_KP_8, VK_UP},     {SDLK_KP_9, VK_PRIOR}, {SDLK_KP_PERIOD, VK_DELETE},
};

} // namespace

// Tries the tables and ranges in order and takes the first match. The keypad table must come
// first: SDLK_KP_8 gives VK_UP without NumLock, and with it falls through to VK_NUMPAD0 + 1 + 7,
// which is VK_NUMPAD8.
unsigned int virtualKeyOfSdlKey(int key, bool numLock) {
    if (!numLock) {
        for (const KeyPair& p : kKeypadNavigation) {
            if (p.sdl == key)
                return p.vk;
        }
    }
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<unsigned int>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<unsigned int>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<unsigned int>(key - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so the zero is outside this range and has its own
    // entry in the table below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + static_cast<unsigned int>(key - SDLK_KP_1);
    static const KeyPair pairs[] = {
        {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_BACKSPACE, VK_BACK},
        {SDLK_TAB, VK_TAB},
        {SDLK_SPACE, VK_SPACE},
        {SDLK_UP, VK_UP},
        {SDLK_DOWN, VK_DOWN},
        {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT},
        {SDLK_HOME, VK_HOME},
        {SDLK_END, VK_END},
        {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT},
        {SDLK_INSERT, VK_INSERT},
        {SDLK_DELETE, VK_DELETE},
        {SDLK_PAUSE, VK_PAUSE},
        {SDLK_CAPSLOCK, VK_CAPITAL},
        {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
        {SDLK_SCROLLLOCK, VK_SCROLL},
        {SDLK_PRINTSCREEN, VK_SNAPSHOT},
        {SDLK_LSHIFT, VK_SHIFT},
        {SDLK_RSHIFT, VK_SHIFT},
        {SDLK_LCTRL, VK_CONTROL},
        {SDLK_RCTRL, VK_CONTROL},
        {SDLK_LALT, VK_MENU},
        {SDLK_RALT, VK_MENU},
        {SDLK_LGUI, VK_LWIN},
        {SDLK_RGUI, VK_RWIN},
        {SDLK_APPLICATION, VK_APPS},
        {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_MULTIPLY, VK_MULTIPLY},
        {SDLK_KP_PLUS, VK_ADD},
        {SDLK_KP_MINUS, VK_SUBTRACT},
        {SDLK_KP_DIVIDE, VK_DIVIDE},
        {SDLK_KP_PERIOD, VK_DECIMAL},
        {SDLK_SEMICOLON, VK_OEM_1},
        {SDLK_EQUALS, VK_OEM_PLUS},
        {SDLK_COMMA, VK_OEM_COMMA},
        {SDLK_MINUS, VK_OEM_MINUS},
        {SDLK_PERIOD, VK_OEM_PERIOD},
        {SDLK_SLASH, VK_OEM_2},
        {SDLK_BACKQUOTE, VK_OEM_3},
        {SDLK_LEFTBRACKET, VK_OEM_4},
        {SDLK_BACKSLASH, VK_OEM_5},
        {SDLK_RIGHTBRACKET, VK_OEM_6},
        {SDLK_QUOTE, VK_OEM_7},
    };
    for (const KeyPair& p : pairs) {
        if (p.sdl == key)
            return p.vk;
    }
    return 0;
}

SdlBackend::SdlBackend(int scale) : m_impl(std::make_unique<Impl>()) {
    Impl& m = *m_impl;
    // The scale must be at least 1, since mouse positions are divided by it.
    m.scale = std::clamp(scale, 1, 8);
    // Width and height change places because the picture is the display on its side: a 240 by 320
    // display gives a 320 by 240 picture, and a 640 by 480 window at scale 2.
    m.width = displayMemory().height;
    m.height = displayMemory().width;
    m.loaded = sdlLibrary(m.error) != nullptr;
    if (!m.loaded)
        return;
    if (sdl().SDL_Init(SDL_INIT_VIDEO) != 0) {
        m.error = sdl().SDL_GetError();
        return;
    }
    m.window = sdl().SDL_CreateWindow("Orvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      m.width * m.scale, m.height * m.scale, SDL_WINDOW_SHOWN);
    // Each step needs the one before, so a null picture at the end stands for a failure of the
    // window, the renderer or the texture. This relies on the pointers starting out null.
    if (m.window)
        m.renderer = sdl().SDL_CreateRenderer(m.window, -1, 0);
    if (m.renderer)
        m.picture = sdl().SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            m.width, m.height);
    if (!m.picture) {
        m.error = sdl().SDL_GetError();
        return;
    }
    // A font is optional: without one the backend still becomes ready, and drawText leaves the
    // text out.
    if (sdl().TTF_Init() == 0) {
        for (const char* path : kFontPaths) {
            if ((m.font = sdl().TTF_OpenFont(path, 11 * m.scale)))
                break;
        }
    }
    sdl().SDL_StartTextInput();
    // Reached when the picture exists, so a backend that failed to open never receives message
    // boxes.
    g_active = this;
    setMessageBoxBackend(sdlMessageBox);
    m.drawFrame();
}

SdlBackend::~SdlBackend() {
    Impl& m = *m_impl;
    // A backend that is not the active one must leave the hook alone, as it belongs to another.
    if (g_active == this) {
        g_active = nullptr;
        setMessageBoxBackend(nullptr);
    }
    // Without the library there are no SDL functions to call. Below, things go in reverse order of
    // their making: the font before SDL_ttf, the texture before its renderer, the renderer before
    // its window.
    if (!m.loaded)
        return;
    if (m.font)
        sdl().TTF_CloseFont(m.font);
    if (sdl().TTF_WasInit())
        sdl().TTF_Quit();
    if (m.picture)
        sdl().SDL_DestroyTexture(m.picture);
    if (m.renderer)
        sdl().SDL_DestroyRenderer(m.renderer);
    if (m.window)
        sdl().SDL_DestroyWindow(m.window);
    sdl().SDL_Quit();
}

bool SdlBackend::ready() const {
    // The picture is the last required object made, so it vouches for the window and renderer too.
    return m_impl->picture != nullptr;
}

const std::string& SdlBackend::error() const {
    return m_impl->error;
}

int SdlBackend::scale() const {
    return m_impl->scale;
}

// Rebuilds the whole window from the current state on each call, so callers need not say what
// changed. The order is the stacking order: picture, dialogs, message box.
void SdlBackend::Impl::drawFrame() {
    if (!picture)
        return;
    const DisplayMemory& d = displayMemory();
    void* texels = nullptr;
    int pitch = 0;
    if (sdl().SDL_LockTexture(picture, nullptr, &texels, &pitch) == 0) {
        // The second bounds keep the reads inside the display memory. On a 240 by 320 display,
        // picture point (0, 0) reads row 319, column 0, and (319, 239) reads row 0, column 239.
        for (int y = 0; y < height && y < d.width; ++y) {
            // `pitch` is in bytes and may exceed the width times 4, so the row is found by bytes
            // before the cast to pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
            for (int x = 0; x < width && x < d.height; ++x) {
                // Picture point (x, y) shows screen column y of row (screen height - 1 - x).
                std::uint16_t p = d.pixels[static_cast<size_t>(d.height - 1 - x) * d.width + y];
                // Splits a 5-6-5 pixel and repeats each channel's top bits in its low bits, so
                // full strength stays full: red 31 becomes 248 | 7 = 255, and red 16 becomes 128 |
                // 4 = 132.
                std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
                row[x] = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) |
                         ((b << 3) | (b >> 2));
            }
        }
        sdl().SDL_UnlockTexture(picture);
    }
    // The host window carries the title of the program's front window.
    if (HWND front = GetForegroundWindow()) {
        char16_t text[128] = {};
        GetWindowTextW(front, text, 128);
        // An empty title keeps the last one, and an unchanged title is not set again with each
        // frame.
        if (text[0] && title != text) {
            title = text;
            sdl().SDL_SetWindowTitle(window, utf16ToUtf8(title).value_or("Orvane").c_str());
        }
    }
    sdl().SDL_RenderClear(renderer);
    sdl().SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    drawDialogs(*this);
    if (OpenMessageBox* box = openMessageBox())
        drawMessageBox(*this, *box);
    sdl().SDL_RenderPresent(renderer);
}

void SdlBackend::present() {
    m_impl->drawFrame();
}

void SdlBackend::dialogsChanged() {
    m_impl->drawFrame();
}

void SdlBackend::raiseWindow(HWND) {
    Impl& m = *m_impl;
    // Counted even without a window, so raiseCount tells how often a raise was asked for.
    m.raises++;
    if (m.window) {
        sdl().SDL_RestoreWindow(m.window);
        sdl().SDL_RaiseWindow(m.window);
    }
}

void SdlBackend::minimizeWindow(HWND) {
    if (m_impl->window)
        sdl().SDL_MinimizeWindow(m_impl->window);
}

std::string SdlBackend::windowTitle() const {
    return m_impl->window ? sdl().SDL_GetWindowTitle(m_impl->window) : "";
}

int SdlBackend::raiseCount() const {
    return m_impl->raises;
}

namespace {

void handleEvent(SdlBackend::Impl& m, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: {
        // Closing the host window is closing the program's window (or its dialog).
        HWND target = GetActiveWindow();
        // With no active window there is nothing to close, so the message loop is told to quit
        // instead.
        if (target)
            PostMessageW(target, WM_CLOSE, 0, 0);
        else
            PostQuitMessage(0);
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            postActivation(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            postActivation(false);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
            m.drawFrame();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        bool right = e.button.button == SDL_BUTTON_RIGHT;
        if (e.button.button != SDL_BUTTON_LEFT && !right)
            break;
        // The state is changed before the keys are built, so a left press carries MK_LBUTTON and
        // its release does not.
        if (!right)
            m.buttonDown = down;
        int x = 0, y = 0;
        // Window pixels go to picture points first. At scale 2 a click at (100, 60) is picture
        // point (50, 30), which drawFrame takes from column 30, row 269 of a 240 by 320 display.
        landscapeToPortrait(e.button.x / m.scale, e.button.y / m.scale, x, y);
        UINT message =
            right ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
        WPARAM keys = modifierKeys(m.buttonDown) | (right && down ? MK_RBUTTON : 0);
        postStylus(message, x, y, keys);
        break;
    }
    case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        landscapeToPortrait(e.motion.x / m.scale, e.motion.y / m.scale, x, y);
        postStylus(WM_MOUSEMOVE, x, y, modifierKeys(m.buttonDown));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        unsigned int vk = virtualKeyOfSdlKey(e.key.keysym.sym, (e.key.keysym.mod & KMOD_NUM) != 0);
        // A key without a virtual key posts nothing here, but its character can still arrive as
        // SDL_TEXTINPUT.
        if (!vk)
            break;
        // Alt with another key makes a system key message, so Alt+F4 is WM_SYSKEYDOWN with VK_F4.
        // The Alt key itself is left out and goes as a plain key.
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0 && vk != VK_MENU;
        UINT message =
            e.type == SDL_KEYDOWN ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        postKey(message, vk);
        break;
    }
    // Characters come from here and not from the key events, so the host's keyboard layout decides
    // them. Text that cannot be converted is dropped.
    case SDL_TEXTINPUT:
        if (auto text = utf8ToUtf16(e.text.text))
            postText(*text);
        break;
    default:
        break;
    }
}

} // namespace

void SdlBackend::pollInput() {
    if (!m_impl->loaded)
        return;
    SDL_Event e;
    while (sdl().SDL_PollEvent(&e))
        handleEvent(*m_impl, e);
}

bool SdlBackend::waitForInput(int timeoutMs) {
    // Short waits, so that requests of a second start are answered soon.
    int wait = timeoutMs < 0 ? 50 : std::min(timeoutMs, 50);
    if (!m_impl->loaded)
        return true;
    SDL_Event e;
    if (sdl().SDL_WaitEventTimeout(&e, wait)) {
        // The waiting call has already taken this event off the queue, so it is handled here
        // before pollInput empties the rest.
        handleEvent(*m_impl, e);
        pollInput();
    }
    return true;
}

bool SdlBackend::readWindow(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    Impl& m = *m_impl;
    if (!m.renderer)
        return false;
    m.drawFrame();
    // The size is that of the scaled window, not of the picture, and a row takes width * 4 bytes.
    width = m.width * m.scale;
    height = m.height * m.scale;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    return sdl().SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                      width * 4) == 0;
}

namespace {

// Points to a local variable of messageBox, so it is valid only while that call runs. Null means
// that no box is open.
OpenMessageBox* g_box = nullptr;

// The buttons and the count must be set together, because drawing, clicks and keys go through the
// first `count` entries.
void buttonsOf(OpenMessageBox& box) {
    switch (box.style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        box.buttons[0] = IDOK, box.buttons[1] = IDCANCEL, box.count = 2;
        break;
    case MB_RETRYCANCEL:
        box.buttons[0] = IDRETRY, box.buttons[1] = IDCANCEL, box.count = 2;
        break;
    case MB_YESNO:
        box.buttons[0] = IDYES, box.buttons[1] = IDNO, box.count = 2;
        break;
    default:
        box.buttons[0] = IDOK, box.count = 1;
        break;
    }
}

// Gives the button that Escape stands for: Cancel or No if present, else a lone button, as with
// OK. A 0 means that there is none, and messageBox goes on waiting.
int escapeAnswer(const OpenMessageBox& box) {
    for (int i = 0; i < box.count; ++i) {
        if (box.buttons[i] == IDCANCEL || box.buttons[i] == IDNO)
            return box.buttons[i];
    }
    return box.count == 1 ? box.buttons[0] : 0;
}

int sdlMessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT style) {
    // Without an active backend nobody could press a button, so the answer is OK at once.
    return g_active ? g_active->messageBox(text, caption, style) : IDOK;
}

} // namespace

OpenMessageBox* openMessageBox() {
    return g_box;
}

} // namespace platform

namespace platform {

// Runs the box in the window until a button is chosen; the program's windows get no messages meanwhile.
int SdlBackend::messageBox(LPCWSTR text, LPCWSTR caption, UINT style) {
    Impl& m = *m_impl;
    OpenMessageBox box;
    box.text = text ? text : u"";
    box.caption = caption ? caption : u"";
    box.style = style;
    buttonsOf(box);
    // Kept so that a box opened while another waits can give the screen back to it when answered.
    OpenMessageBox* outer = g_box;
    g_box = &box;
    // 0 stands for no answer yet, which works because the button ids are not 0.
    int answer = 0;
    int pressed = 0;
    while (!answer) {
        // A second start on this root still finds this program while the box waits.
        serviceInstanceRequests();
        m.drawFrame();
        SDL_Event e;
        // The timeout brings the loop round at least about ten times a second without input, which
        // keeps the instance requests above served.
        if (!sdl().SDL_WaitEventTimeout(&e, 100))
            continue;
        if (e.type == SDL_QUIT) {
            // Closing the window counts as Escape. If no button stands for that, the first one is
            // taken, so the loop is sure to end.
            answer = escapeAnswer(box) ? escapeAnswer(box) : box.buttons[0];
        } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
            pressed = messageBoxButtonAt(m, box, e.button.x / m.scale, e.button.y / m.scale);
        } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
            // A click counts when press and release hit the same button; sliding off before the
            // release cancels it.
            int at = messageBoxButtonAt(m, box, e.button.x / m.scale, e.button.y / m.scale);
            if (at && at == pressed)
                answer = at;
            pressed = 0;
        } else if (e.type == SDL_KEYDOWN) {
            // The focus wraps round in both directions. Left adds count - 1 in place of
            // subtracting 1, which avoids a negative remainder: with two buttons, 0 goes to (0 +
            // 1) % 2 = 1.
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE)
                answer = box.buttons[box.focus];
            else if (k == SDLK_ESCAPE)
                answer = escapeAnswer(box);
            else if (k == SDLK_TAB || k == SDLK_LEFT || k == SDLK_RIGHT)
                box.focus = (box.focus + (k == SDLK_LEFT ? box.count - 1 : 1)) % box.count;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            m.drawFrame();
        }
    }
    // Must come before the redraw, or the answered box would be painted again, and before the
    // return, since `box` ends with this call.
    g_box = outer;
    m.drawFrame();
    return answer;
}

} // namespace platform
