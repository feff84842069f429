// orvane-testapp: a tiny program written like the game's window code, run through the host entry.
// It reports what its window receives on stdout, one line a message, for the host tests.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Gapi.h"
#include "platform/Gdi.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "platform/host/HostMain.h"

namespace {

// Used both to register the window class and, in a second start, to find the window that is
// already running.
constexpr const char16_t* kClassName = u"OrvaneTestApp";
constexpr int kNameDialog = 101;
constexpr int kNameEdit = 1000;

// The state is global because window and dialog procedures are plain functions that the platform
// calls.
HWND g_window = nullptr;
int g_frame = 0;
int g_tapX = -1, g_tapY = -1;
std::u16string g_name;
int g_quitAfter = 0; // timer ticks before the program closes itself; 0: never

// The format must use %ld, at most twice; printf ignores arguments that the format does not name.
// The flush is needed because stdout into a pipe is buffered, and a test waiting for a line would
// get it late.
void report(const char* format, long a = 0, long b = 0) {
    std::printf(format, a, b);
    std::printf("\n");
    std::fflush(stdout);
}

// A frame through the display interface: a colour that follows the frame count, the tap as a white square.
void draw() {
    // Without display memory the frame is skipped, and GXEndDraw is not called for a drawing that
    // never began.
    auto* memory = static_cast<std::uint16_t*>(GXBeginDraw());
    if (!memory)
        return;
    GXDisplayProperties p = GXGetDisplayProperties();
    // The pitch is in bytes and a pixel takes two, so a pitch of 480 means 240 pixels a row.
    auto stride = static_cast<size_t>(p.cbyPitch / 2);
    for (DWORD y = 0; y < p.cyHeight; ++y) {
        // A 5-6-5 colour: red grows downwards, blue to the right, both from 0 to 30, as x * 31 /
        // width stays below 31. Green grows by 4 a frame and starts over after 16 frames, so
        // successive frames differ.
        for (DWORD x = 0; x < p.cxWidth; ++x)
            memory[y * stride + x] = static_cast<std::uint16_t>(
                ((y * 31 / p.cyHeight) << 11) | ((g_frame * 4) & 63) << 5 | (x * 31 / p.cxWidth));
    }
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            int x = g_tapX + dx, y = g_tapY + dy;
            // The square is 7 by 7 and is cut at the edges: a tap at (0, 0) paints only 4 by 4
            // pixels. Without this check the write would fall outside the display memory or into a
            // neighbouring row.
            if (x >= 0 && y >= 0 && x < static_cast<int>(p.cxWidth) && y < static_cast<int>(p.cyHeight))
                memory[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = 0xFFFF;
        }
    }
    GXEndDraw();
}

INT_PTR nameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
        SHInitDialog(&info);
        // 63 characters and the closing zero fill the buffer of 64 that is read on OK.
        SendDlgItemMessageW(dialog, kNameEdit, EM_LIMITTEXT, 63, 0);
        SetDlgItemTextW(dialog, 1001, u"Enter Your Name");
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Cancel leaves g_name as it was, so the caller then prints the earlier name, or an empty
        // one if none was entered.
        if (LOWORD(wParam) == IDOK) {
            char16_t buffer[64];
            GetDlgItemTextW(dialog, kNameEdit, buffer, 64);
            g_name = buffer;
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

constexpr int kListDialog = 102;
// The same number as the text line in the name dialog, which does no harm: an id is looked up
// within its own dialog.
constexpr int kList = 1001;

// A dialog like the desktop launcher's: bitmap, centred text, group box, sorted list, two buttons.
INT_PTR listProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        for (const char16_t* name : {u"Handheld 320", u"classic device", u"Another device"})
            SendDlgItemMessageW(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // The selection is set after all the names are in. The list is sorted, so entry 0 is
        // "Another device" and not the "Handheld 320" that was added first.
        SendDlgItemMessageW(dialog, kList, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        // Read before EndDialog, while the list still exists, and reported for Cancel as well as
        // for Start.
        report("list %ld", static_cast<long>(SendDlgItemMessageW(dialog, kList, LB_GETCURSEL, 0, 0)));
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

void registerListDialog() {
    std::vector<DWORD> bitmap(29 * 22);
    // An opaque gradient in which each pixel tells its place: column times 8 in bits 16 to 23, at
    // most 28 * 8 = 224, and row times 11 in the low byte, at most 21 * 11 = 231. Neither spills
    // into other bits.
    for (size_t i = 0; i < bitmap.size(); ++i)
        bitmap[i] = 0xFF000000u | static_cast<DWORD>((i % 29) * 8) << 16 | static_cast<DWORD>((i / 29) * 11);
    // The bitmap item below refers to this picture by the same number, 103, in its last field.
    platform::registerBitmap(103, 29, 22, bitmap);
    DialogTemplate t;
    t.caption = u"Setup";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 186;
    t.cy = 142;
    // Items with id -1 are never addressed by the code; listProc uses only the list and the two
    // buttons. The four numbers after the style are left, top, width and height: Start ends at 129
    // + 50 = 179, 7 short of the width 186.
    t.items = {
        {ControlKind::Bitmap, -1, u"", SS_BITMAP, 7, 7, 29, 22, 103},
        {ControlKind::Static, -1, u"Welcome to the test setup", SS_CENTER, 41, 7, 138, 21},
        {ControlKind::GroupBox, -1, u"Select your device configuration", 0, 7, 43, 172, 76},
        {ControlKind::ListBox, kList, u"", LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 13,
         55, 160, 56},
        {ControlKind::Button, IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 121, 50, 14},
        {ControlKind::Button, IDOK, u"Start >", BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 121, 50, 14},
    };
    platform::registerDialogTemplate(kListDialog, t);
}

void registerNameDialog() {
    DialogTemplate t;
    t.caption = u"Name";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 80;
    // The first text is empty here and is filled in by nameProc when the dialog opens.
    t.items = {
        {ControlKind::Static, 1001, u"", SS_LEFT, 8, 8, 144, 10},
        {ControlKind::Edit, kNameEdit, u"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 22, 144, 14},
        {ControlKind::Button, IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 50, 44, 14},
        {ControlKind::Button, IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 86, 50, 44, 14},
    };
    platform::registerDialogTemplate(kNameDialog, t);
}

// The tests steer the program through characters: n opens the name dialog, l the list, m a message
// box, and Escape closes the window. Each of the first three holds this procedure until the box is
// closed, so its result line follows the answer.
LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        ++g_frame;
        report("timer %ld", static_cast<long>(GetTickCount()));
        draw();
        // Checked after the frame is reported and drawn: with a limit of 3 the third tick still
        // gives its line and then closes the window.
        if (g_quitAfter && g_frame >= g_quitAfter)
            DestroyWindow(window);
        return 0;
    case WM_LBUTTONDOWN:
        g_tapX = GET_X_LPARAM(lParam);
        g_tapY = GET_Y_LPARAM(lParam);
        report("down %ld %ld", g_tapX, g_tapY);
        draw();
        return 0;
    case WM_KEYDOWN:
        report("key %ld", static_cast<long>(wParam));
        return 0;
    case WM_CHAR:
        report("char %ld", static_cast<long>(wParam));
        if (wParam == u'n') {
            DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kNameDialog), window, nameProc, 0);
            // A name that is not valid UTF-16 has no UTF-8 form and is printed as "?".
            std::printf("name %s\n", platform::utf16ToUtf8(g_name).value_or("?").c_str());
            std::fflush(stdout);
        } else if (wParam == u'l') {
            DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kListDialog), window, listProc, 0);
        } else if (wParam == u'm') {
            report("box %ld",
                   MessageBoxW(window, u"Try again?", u"Question", MB_RETRYCANCEL | MB_ICONQUESTION));
        } else if (wParam == 27) {
            DestroyWindow(window);
        }
        return 0;
    case WM_ACTIVATE:
        report("activate %ld", LOWORD(wParam));
        return 0;
    // Closing by tick count or by Escape comes through here; the quit message then ends the loop
    // in WinMain.
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    // Looked up before this program makes its own window, which it would otherwise find. A second
    // start only brings the first one forward and ends.
    if (HWND existing = FindWindowW(kClassName, nullptr)) {
        SetForegroundWindow(existing);
        ShowWindow(existing, SW_SHOW);
        UpdateWindow(existing);
        report("raised the running window");
        return 0;
    }
    // Both templates are registered before the window exists, so they are there when the first n
    // or l arrives.
    registerNameDialog();
    registerListDialog();
    WNDCLASSW wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kClassName;
    if (!RegisterClassW(&wc))
        return 0;
    // The screen's context serves only to ask for its size, so that the window covers it whole,
    // and is given back at once.
    HDC screen = GetDC(nullptr);
    g_window =
        CreateWindowExW(0, kClassName, u"Orvane test", WS_VISIBLE, 0, 0, GetDeviceCaps(screen, HORZRES),
                        GetDeviceCaps(screen, VERTRES), nullptr, nullptr, instance, nullptr);
    ReleaseDC(nullptr, screen);
    if (!g_window)
        return 0;
    SHFullScreen(g_window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    GXOpenDisplay(g_window, GX_FULLSCREEN);
    GXOpenInput();
    ShowWindow(g_window, show);
    UpdateWindow(g_window);
    // About six ticks a second, so a --quit-after of 6 closes the window after roughly one second.
    SetTimer(g_window, 1, 166, nullptr);
    // Gives a picture at once instead of after the first tick.
    draw();
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        // Turns key presses into WM_CHAR where the platform needs it; windowProc takes its
        // commands from characters and only reports keys.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    KillTimer(g_window, 1);
    GXCloseInput();
    GXCloseDisplay();
    report("exit");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The handler captures nothing and writes to a global that windowProc reads. Text that is not
    // a number becomes 0 through atoi, which means never closing by itself.
    std::vector<platform::ExtraOption> extra{
        {"--quit-after", "TICKS", "close the window after that many timer ticks",
         [](const std::string& v) { g_quitAfter = std::atoi(v.c_str()); }}};
    return platform::hostMain(argc, argv, WinMain, extra);
}
