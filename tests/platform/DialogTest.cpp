// Message boxes and modal dialogs: the name-entry dialog and the launcher's sorted list box.
#include <functional>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "platform/Backend.h"
#include "platform/Dialog.h"
#include "platform/DialogLayout.h"
#include "platform/Headless.h"
#include "platform/Shell.h"

namespace {

// The list box tests register their own template under this same number, 101, in place of the one
// SetUp put there.
constexpr int kNameDialog = 101;
constexpr int kNameEdit = 1000;
constexpr int kNameLabel = 1001;

// The game's name-entry dialog, written as the game's resources will hold it.
DialogTemplate nameDialog() {
    // Positions and sizes are dialog units, not pixels. The tests reckon with a base of 6 x 13
    // pixels, so a width of 160 units is 160 * 6 / 4 = 240 pixels.
    DialogTemplate t;
    t.caption = u"Hero";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 80;
    t.fontName = u"Tahoma";
    t.fontSize = 9;
    // The order of the items is the Tab order: edit, OK, Cancel. The label has no WS_TABSTOP and
    // is passed over, so the first Tab from the edit lands on OK.
    t.items = {
        {ControlKind::Static, kNameLabel, u"", SS_LEFT, 8, 8, 144, 10},
        {ControlKind::Edit, kNameEdit, u"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8, 22, 144, 14},
        {ControlKind::Button, IDOK, u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 50, 44, 14},
        {ControlKind::Button, IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 86, 50, 44, 14},
    };
    return t;
}

// The dialog procedure is a plain function and can't capture anything, so it leaves its results in
// globals. SetUp clears both, which lets an empty g_name mean that OK was not taken.
std::u16string g_name;
std::u16string g_label;

// The dialog procedure as the game writes it: limit, label, OK copies at most 63 units.
INT_PTR nameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // The flag given here is kept in platform::shellRecord(), where
        // NameDialogReturnsTheTypedText looks for it.
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
        SHInitDialog(&info);
        // 63 units plus the terminator fill the 64-unit buffer that the OK branch reads into;
        // change the two together.
        SendDlgItemMessageW(dialog, kNameEdit, EM_LIMITTEXT, 63, 0);
        SetDlgItemTextW(dialog, kNameLabel, u"Enter Your Name");
        char16_t label[64];
        // The label is read back from the control instead of being copied from the literal, so
        // g_label shows that the text really reached the dialog.
        GetDlgItemTextW(dialog, kNameLabel, label, 64);
        g_label = label;
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            char16_t buffer[64];
            // The text is taken before EndDialog, while the edit control is sure to exist. A
            // longer text is cut to 63 units and terminated.
            GetDlgItemTextW(dialog, kNameEdit, buffer, 64);
            g_name = buffer;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            // g_name is left alone here. The second argument of EndDialog becomes the result of
            // DialogBoxParamW, which is how the tests tell Cancel from OK.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// SetUp resets the headless platform first, because the main window and the template belong to the
// state that reset clears. The window then serves as the owner of the name dialog.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        window = testwin::createMainWindow();
        platform::registerDialogTemplate(kNameDialog, nameDialog());
        g_name.clear();
        g_label.clear();
    }
    void TearDown() override { platform::headless::reset(); }
    // This call blocks until the dialog ends, so input has to be arranged beforehand: either a
    // queued answer or an idle handler that feeds keys and taps from inside the dialog's loop.
    INT_PTR runNameDialog() {
        return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kNameDialog), window, nameProc, 0);
    }
    HWND window = nullptr;
};

TEST_F(DialogTest, MessageBoxReturnsTheQueuedAnswer) {
    // Answers are used up in the order they were queued, one for each box: the first call gets
    // Cancel, the second Retry.
    platform::queueMessageBoxAnswer(IDCANCEL);
    platform::queueMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(MessageBoxW(nullptr, u"Pak\\x.pak", u"Cant create file", MB_RETRYCANCEL | MB_ICONERROR),
              IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, u"Pak\\x.pak", u"Cant create file", MB_RETRYCANCEL | MB_ICONERROR),
              IDRETRY);
    // Without an answer the first button.
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_RETRYCANCEL), IDRETRY);
    // Yes is the first button of MB_YESNO; the icon bits share the same argument and must not
    // disturb the choice.
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", MB_OK), IDOK);
}

TEST_F(DialogTest, NameDialogReturnsTheTypedText) {
    // The handler runs when the dialog's loop has no input left. True means that it supplied some,
    // false that no more will come. The counter lives in the lambda, so each idle moment plays the
    // next step. Here "Ald" loses its last letter to Backspace and "ric" makes it "Alric".
    platform::headless::setIdleHandler([step = 0]() mutable {
        switch (step++) {
        case 0:
            platform::headless::typeText(u"Ald");
            platform::headless::pressKey(VK_BACK);
            platform::headless::typeText(u"ric");
            return true;
        case 1:
            platform::headless::pressKey(VK_RETURN); // Enter is the default button
            return true;
        default:
            return false;
        }
    });
    EXPECT_EQ(runNameDialog(), IDOK);
    EXPECT_EQ(g_name, u"Alric");
    EXPECT_EQ(g_label, u"Enter Your Name");
    // Once the call is back, no dialog may be left registered as the active one.
    EXPECT_EQ(platform::activeDialog(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), window) << "the owner is in front again";
    EXPECT_EQ(platform::shellRecord().initDialogFlags, SHIDIF_SIZEDLGFULLSCREEN);
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonTabMovesTheFocus) {
    platform::headless::setIdleHandler([step = 0]() mutable {
        // The whole input is supplied in the first idle moment; a later call reports that there is
        // no more.
        if (step++ > 0)
            return false;
        platform::headless::typeText(u"Dara");
        platform::headless::pressKey(VK_TAB); // edit -> OK
        platform::headless::pressKey(VK_TAB); // OK -> Cancel
        // The focus is on Cancel by now, so Enter presses that button and not the default one. The
        // typed "Dara" is therefore dropped and g_name stays empty.
        platform::headless::pressKey(VK_RETURN);
        return true;
    });
    EXPECT_EQ(runNameDialog(), IDCANCEL);
    EXPECT_EQ(g_name, u"");
}

// The first run types past the limit and leaves with Escape, which must count as Cancel. The
// second run is driven by a queued answer and ends with OK, so the cut text can be examined.
TEST_F(DialogTest, NameDialogEditLimitAndEscape) {
    platform::headless::setIdleHandler([step = 0]() mutable {
        if (step++ == 0) {
            platform::headless::typeText(std::u16string(70, u'x'));
            platform::headless::pressKey(VK_ESCAPE);
            return true;
        }
        return false;
    });
    EXPECT_EQ(runNameDialog(), IDCANCEL);
    EXPECT_EQ(g_name, u"");

    // The steps of one answer are played in order: set the edit's text, then press OK. The idle
    // handler of the first run is still installed, but its counter has moved on, so it would only
    // return false.
    platform::queueDialogAnswer(
        {{platform::DialogStep::Kind::SetText, kNameEdit, std::u16string(70, u'y'), 0},
         {platform::DialogStep::Kind::Press, IDOK, u"", 0}});
    EXPECT_EQ(runNameDialog(), IDOK);
    EXPECT_EQ(g_name, std::u16string(63, u'y')) << "the 64-unit buffer keeps 63";
}

TEST_F(DialogTest, QueuedAnswerAndMissingTemplate) {
    platform::queueDialogAnswer({{platform::DialogStep::Kind::SetText, kNameEdit, u"Brenna", 0},
                                 {platform::DialogStep::Kind::Press, IDOK, u"", 0}});
    EXPECT_EQ(runNameDialog(), IDOK);
    EXPECT_EQ(g_name, u"Brenna");
    // No template is registered under 555. The result -1 can't be mistaken for a button id, and
    // nameProc gets no chance to end the dialog.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(555), window, nameProc, 0), -1);
}

TEST_F(DialogTest, StylusOnTheDialogsButtons) {
    // This answer has no Press step, so the dialog stays open with its text filled in until the
    // tap below ends it.
    platform::queueDialogAnswer({{platform::DialogStep::Kind::SetText, kNameEdit, u"Cor", 0}});
    platform::headless::setIdleHandler([step = 0]() mutable {
        if (step++ > 0)
            return false;
        // The OK button of the full-screen dialog: 30..74 x 50..64 dialog units.
        int x = 30 * 6 / 4 + 5, y = 50 * 13 / 8 + 5;
        // The point is given in the 320 x 240 picture as the user sees it, not in the 240 x 320
        // display memory.
        platform::headless::tap(x, y, platform::headless::Coords::Landscape);
        return true;
    });
    EXPECT_EQ(runNameDialog(), IDOK);
    EXPECT_EQ(g_name, u"Cor");
}

// The launcher's use: a sorted list box whose rows keep their own data.
constexpr int kList = 1001;
// SetUp doesn't clear these three. The tests that read them finish through the IDOK branch of
// listProc, which writes all of them anew.
LRESULT g_selected = 0;
LPARAM g_data = 0;
std::string g_text;

// Fills the list on WM_INITDIALOG and reports the chosen row on OK. It uses the ANSI messages
// throughout, so the narrow strings have to survive the way into the list and back.
INT_PTR listProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const char* names[] = {"Zeta device", "alpha device", "Mid device"};
        for (int i = 0; i < 3; ++i) {
            LRESULT row =
                SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
            // The data goes to the row that LB_ADDSTRING returned, not to row i, because sorting
            // moves rows. Zeta lands at 0, alpha at 0 and pushes Zeta to 1, Mid at 1. The end is
            // alpha with 1, Mid with 2, Zeta with 0.
            SendDlgItemMessageA(dialog, kList, LB_SETITEMDATA, static_cast<WPARAM>(row), i);
        }
        SendDlgItemMessageA(dialog, kList, LB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        g_selected = SendDlgItemMessageA(dialog, kList, LB_GETCURSEL, 0, 0);
        // The item data gives back the index into names that the row was added with, whatever
        // place sorting gave it.
        g_data = SendDlgItemMessageA(dialog, kList, LB_GETITEMDATA, static_cast<WPARAM>(g_selected), 0);
        char text[64] = {};
        SendDlgItemMessageA(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(g_selected),
                            reinterpret_cast<LPARAM>(text));
        g_text = text;
        // The dialog is ended by destroying its window, without EndDialog, so the modal loop has
        // to notice that its window is gone. The selection and text are read first, as the list
        // goes with it.
        DestroyWindow(dialog);
        return TRUE;
    }
    if (message == WM_CLOSE) {
        // Closing asks the whole program to quit; the dialog's loop has to end on that as well.
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

DialogTemplate listDialog() {
    DialogTemplate t;
    t.caption = u"Setup";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = 186;
    t.cy = 142;
    // Controls that are not addressed later carry the id -1. The list box and the two buttons need
    // real ids, since listProc and the queued steps find them by id.
    t.items = {
        {ControlKind::Bitmap, -1, u"", SS_BITMAP, 7, 7, 29, 22, 103},
        {ControlKind::Static, -1, u"Welcome", SS_CENTER, 41, 7, 138, 21},
        {ControlKind::GroupBox, -1, u"Select", 0, 7, 43, 172, 76},
        {ControlKind::ListBox, kList, u"",
         LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL, 13, 55, 160, 56},
        {ControlKind::Button, IDCANCEL, u"Cancel", BS_PUSHBUTTON, 60, 121, 50, 14},
        {ControlKind::Button, IDOK, u"Start >", BS_DEFPUSHBUTTON, 129, 121, 50, 14},
    };
    return t;
}

TEST_F(DialogTest, SortedListKeepsItemData) {
    // Takes the place of the name dialog that SetUp registered under 101.
    platform::registerDialogTemplate(101, listDialog());
    struct Case {
        int row;
        LPARAM data;
        const char* text;
    } cases[] = {{0, 1, "alpha device"}, {1, 2, "Mid device"}, {2, 0, "Zeta device"}};
    // Each case opens a fresh dialog, so the list is filled and sorted again before the queued
    // step selects c.row.
    for (const Case& c : cases) {
        platform::queueDialogAnswer({{platform::DialogStep::Kind::Select, kList, u"", c.row},
                                     {platform::DialogStep::Kind::Press, IDOK, u"", 0}});
        DialogBoxParamA(nullptr, MAKEINTRESOURCEA(101), nullptr, listProc, 0);
        EXPECT_EQ(g_selected, c.row);
        EXPECT_EQ(g_data, c.data);
        EXPECT_EQ(g_text, c.text);
    }
}

TEST_F(DialogTest, ListBoxMessages) {
    platform::registerDialogTemplate(101, listDialog());
    platform::headless::setIdleHandler([step = 0]() mutable {
        if (step++ > 0)
            return false;
        // DialogBoxParamA is still blocking while the handler runs, so the dialog's handle has to
        // come from the platform. WM_INITDIALOG has already put three rows into the list.
        HWND dialog = platform::activeDialog();
        HWND list = GetDlgItem(dialog, kList);
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
        // Row 7 doesn't exist. The call fails and also clears the selection that listProc set to
        // row 0, which the next check relies on.
        EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 7, 0), LB_ERR);
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR) << "no selection";
        EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 9, 0), LB_ERR);
        // Valid rows are 0 to 2, so 3 is the first index past the end.
        EXPECT_EQ(SendMessageW(list, LB_SETITEMDATA, 3, 1), LB_ERR);
        // Row 2 is "Zeta device": 11 characters, the terminator not counted.
        EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 2, 0), 11);
        // Arrow keys move the selection of the focused list.
        SetFocus(list);
        // Nothing is selected at this point, so the first Down goes to row 0 and the second to row
        // 1, "Mid device". Enter then presses the default button, and listProc records row 1.
        platform::headless::pressKey(VK_DOWN);
        platform::headless::pressKey(VK_DOWN);
        platform::headless::pressKey(VK_RETURN);
        return true;
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(101), nullptr, listProc, 0);
    EXPECT_EQ(g_selected, 1);
    EXPECT_EQ(g_text, "Mid device");
}

TEST_F(DialogTest, ADialogCentredOnTheNarrowScreenStaysOnThePicture) {
    platform::registerDialogTemplate(101, listDialog());
    // Static, so that the handler can fill them without a capture and the checks can read them
    // after the dialog is gone.
    static RECT placed;
    static RECT shown;
    platform::headless::setIdleHandler([step = 0]() mutable {
        if (step++ > 0)
            return false; // no more input: the device is off, the dialog ends
        HWND dialog = platform::activeDialog();
        RECT r{};
        GetWindowRect(dialog, &r);
        // Centred as the launcher does it, on the 240 x 320 screen metrics.
        int x = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
        int y = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
        // SWP_NOSIZE makes the two zeros after y count for nothing; only the position changes.
        SetWindowPos(dialog, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
        GetWindowRect(dialog, &placed);
        // GetWindowRect gives the position the program asked for, dialogPlacement the place where
        // the dialog is drawn. The two may differ, and the program must keep seeing its own
        // numbers.
        shown = platform::dialogPlacement(dialog);
        return true;
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(101), nullptr, listProc, 0);
    EXPECT_EQ(placed.left, -19) << "the window is where it was put";
    EXPECT_EQ(placed.top, 45);
    // The size stays 279 x 230 and only the position shifts. Left moves from -19 to 0; the bottom
    // would be 45 + 230 = 275, so the dialog goes up until it ends at 240, with its top at 10.
    EXPECT_EQ(shown.left, 0) << "and shows whole on the 320 x 240 picture";
    EXPECT_EQ(shown.right, 279);
    EXPECT_EQ(shown.top, 10);
    EXPECT_EQ(shown.bottom, 240);
}

TEST_F(DialogTest, CloseMessageEndsTheDialogAndTheProgram) {
    platform::registerDialogTemplate(101, listDialog());
    // The handler supplies a WM_CLOSE whenever it is asked and never reports the end of input, so
    // only the quit posted by listProc can end the dialog.
    platform::headless::setIdleHandler([] {
        PostMessageW(platform::activeDialog(), WM_CLOSE, 0, 0);
        return true;
    });
    DialogBoxParamA(nullptr, MAKEINTRESOURCEA(101), nullptr, listProc, 0);
    EXPECT_EQ(platform::activeDialog(), nullptr);
    MSG msg{};
    // GetMessageW returns zero for WM_QUIT. The dialog's loop has to stop on the quit without
    // swallowing it, or the outer loop would run on.
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0)) << "the quit stays posted for the program's loop";
}

} // namespace

namespace {

// A list box outside any dialog, driven by messages alone.
TEST(ListBox, SortedInsertionIgnoresCaseAndKeepsEqualRowsInOrder) {
    // These tests have no fixture, so they reset the platform themselves.
    platform::headless::reset();
    HWND parent =
        CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND sorted = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | LBS_SORT, 0, 0, 50, 50, parent,
                                  reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(sorted, nullptr);
    struct Case {
        const char16_t* text;
        LRESULT row; // where it lands
    } cases[] = {{u"beta", 0}, {u"Alpha", 0}, {u"gamma", 2}, {u"BETA", 2}, {u"", 0}};
    // An added row goes behind rows that compare equal. "beta" takes 0, "Alpha" goes before it at
    // 0, "gamma" follows at 2, "BETA" equals "beta" and lands after it at 2, and the empty text
    // comes first at 0.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text)), c.row) << "";
    const char* expected[] = {"", "Alpha", "beta", "BETA", "gamma"};
    ASSERT_EQ(SendMessageW(sorted, LB_GETCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
        char text[16] = {};
        // The rows were added as wide text and are read through the ANSI message, so this checks
        // the conversion too.
        SendMessageA(sorted, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected[i]);
    }
    // The selection follows its row when rows are added before it or deleted.
    SendMessageW(sorted, LB_SETCURSEL, 2, 0);
    // "aardvark" sorts between the empty row and "Alpha", at row 1. The selected "beta" is pushed
    // from 2 to 3 and the selection has to go with it.
    SendMessageW(sorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"aardvark"));
    EXPECT_EQ(SendMessageW(sorted, LB_GETCURSEL, 0, 0), 3);
    // The result is the number of rows left, 6 - 1 = 5. The deleted row was the selected one, so
    // no selection remains.
    EXPECT_EQ(SendMessageW(sorted, LB_DELETESTRING, 3, 0), 5);
    EXPECT_EQ(SendMessageW(sorted, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(sorted, LB_DELETESTRING, 9, 0), LB_ERR);
    SendMessageW(sorted, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(sorted, LB_GETCOUNT, 0, 0), 0);

    // Without LBS_SORT rows stay in the order they came.
    HWND plain = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD, 0, 0, 50, 50, parent,
                                 reinterpret_cast<HMENU>(2), nullptr, nullptr);
    EXPECT_EQ(SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zed")), 0);
    EXPECT_EQ(SendMessageA(plain, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("abe")), 1);
    // Looking up a child by id works for an ordinary parent window too, not just for a dialog.
    EXPECT_EQ(GetDlgItem(parent, 2), plain);
    // A text longer than the caller's buffer is cut and terminated.
    SetWindowTextA(plain, "a long caption");
    char small[5];
    // Five chars hold four letters and the terminator; the result counts only the letters.
    EXPECT_EQ(GetWindowTextA(plain, small, 5), 4);
    EXPECT_STREQ(small, "a lo");
    platform::headless::reset();
}

} // namespace

namespace {

// More rows than the box shows: the current row is scrolled into view, and a tap picks the row
// drawn under the stylus.
TEST(ListBox, CurrentRowScrollsIntoViewAndTapsPickTheShownRow) {
    platform::headless::reset();
    HWND parent =
        CreateWindowExW(0, u"STATIC", u"", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // Three rows fit: a one-pixel frame around 3 x 13 pixels.
    HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 41, parent,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    for (const char16_t* text : {u"r0", u"r1", u"r2", u"r3", u"r4", u"r5", u"r6", u"r7"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Taps the middle of a row as drawn, counted from the top of the view: 1 pixel of frame, 13
    // for each row above, then 6 more. Shown row 2 gives y = 33. Returns the list row which that
    // tap selected.
    auto tapRow = [&](int shownRow) {
        int y = 1 + shownRow * 13 + 6;
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, static_cast<WORD>(y)));
        return SendMessageW(list, LB_GETCURSEL, 0, 0);
    };
    // The cases build on each other, since the scroll position carries over. The view moves only
    // as far as the current row needs: selecting 6 shows rows 4 to 6, so a tap on shown row 0
    // picks 4.
    struct Case {
        const char* what;
        std::function<void()> act;
        int shownRow;
        LRESULT picked;
    } cases[] = {
        {"nothing scrolled yet", [] {}, 2, 2},
        {"selection set below the view", [&] { SendMessageW(list, LB_SETCURSEL, 6, 0); }, 0, 4},
        {"down arrow past the last shown row",
         [&] {
             // Rows 4 to 6 are showing, so 5 and the step to 6 scroll nothing. The step to 7 moves
             // the view to rows 5 to 7, and shown row 2 is then 7.
             SendMessageW(list, LB_SETCURSEL, 5, 0);
             SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
             SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
         },
         2, 7},
        {"up arrow above the first shown row",
         [&] {
             // Row 5 is at the top of the view. Going up to 4 and then 3 scrolls each time and
             // ends with rows 3 to 5, so shown row 1 is 4.
             SendMessageW(list, LB_SETCURSEL, 5, 0);
             SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
             SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
         },
         1, 4},
        {"selection set above the view", [&] { SendMessageW(list, LB_SETCURSEL, 1, 0); }, 0, 1},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(tapRow(c.shownRow), c.picked) << c.what;
    }
    // A window shows the new selection: it is in place when the backend is told to draw.
    struct Recorder : platform::Backend {
        bool waitForInput(int) override { return false; }
        // Asks for the selection during the notification itself. If the list told the backend
        // before storing the new row, this would catch the old one, 1, instead of 3.
        void dialogsChanged() override { shown = SendMessageW(list, LB_GETCURSEL, 0, 0); }
        HWND list = nullptr;
        LRESULT shown = LB_ERR;
    } recorder;
    recorder.list = list;
    platform::setBackend(&recorder);
    SendMessageW(list, LB_SETCURSEL, 3, 0);
    EXPECT_EQ(recorder.shown, 3);
    // The recorder is a local object, so the platform must let go of it before the test returns.
    platform::setBackend(nullptr);
    // Rows deleted under the view leave no empty view behind.
    SendMessageW(list, LB_SETCURSEL, 7, 0);
    // Selecting row 7 scrolled the view to rows 5 to 7. Six deletions at the front leave two rows,
    // 0 and 1, so the view has to return to the top for the taps below to hit them.
    for (int i = 0; i < 6; ++i)
        SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(tapRow(0), 0);
    EXPECT_EQ(tapRow(1), 1);
}

} // namespace
