// Modal dialogs built from templates of our own, and the messages of their controls.
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Window.h"

using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog styles.
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_CENTER = 0x0800;

// Static controls.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BITMAP = 0x000E;

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WORD BN_CLICKED = 0;

// Edit boxes.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr WORD EN_CHANGE = 0x0300;

// List boxes.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr LRESULT LB_ERR = -1;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

// What a control is; its style bits refine it (SS_CENTER, BS_DEFPUSHBUTTON, LBS_SORT, ...).
enum class ControlKind { Static, Bitmap, Edit, ListBox, Button, GroupBox };

// One control. Position and size are dialog units (a quarter of the font's average character
// width, an eighth of its height). A bitmap control names its bitmap resource.
struct DialogItem {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::u16string text;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    int bitmap = 0;
};

struct DialogTemplate {
    std::u16string caption;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::u16string fontName;
    int fontSize = 0;
    std::vector<DialogItem> items;
};

// Runs the dialog modally: WM_INITDIALOG (long parameter = `param`), then its own loop until
// EndDialog, DestroyWindow of the dialog or WM_QUIT (which stays posted for the caller's loop).
// Enter presses the default button (IDOK when none), Esc presses IDCANCEL. Returns the EndDialog
// result, 0 when the dialog was destroyed, -1 when the template does not exist.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
inline INT_PTR DialogBoxW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParamW(instance, templateName, owner, proc, 0);
}
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxUnits);

namespace platform {

// Templates, bitmaps and icons stand for the program's resources, registered by number.
void registerDialogTemplate(int id, const DialogTemplate& dialog);
// Pixels are 0xAARRGGBB, top row first.
void registerBitmap(int id, int width, int height, std::vector<DWORD> pixels);
void registerIcon(int id, int width, int height, std::vector<DWORD> pixels);

// A prepared answer for the next modal dialog (tests and scripts): the steps run once the dialog
// is initialised, as if the user did them. When none is queued the dialog waits for input.
struct DialogStep {
    enum class Kind { SetText, Select, Press } kind = Kind::Press;
    int control = 0;
    std::u16string text;
    int row = 0;
};
void queueDialogAnswer(std::vector<DialogStep> steps);
void clearDialogAnswers();

// The modal dialog that runs now (innermost), or null.
HWND activeDialog();

} // namespace platform
