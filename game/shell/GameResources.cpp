// The name dialog's template and the program icon, drawn here rather than stored.
#include "game/shell/GameResources.h"

#include "game/shell/PdaApp.h"

namespace {

// Computes the program icon pixel by pixel from coordinates and builds the name dialog as data,
// then hands both to the platform. For each pixel iconPixel tests the shapes from front to back
// and returns the first that covers the point, so the order of its tests decides what hides what.
// Nothing is kept between calls, so both can be built again.
constexpr DWORD kClear = 0x00000000;
constexpr DWORD kOutline = 0xFF142A52;
constexpr DWORD kPanel = 0xFF20407A;
constexpr DWORD kPanelLight = 0xFF3A64A8;
constexpr DWORD kGrass = 0xFF4E9A35;
constexpr DWORD kGrassLight = 0xFF7CC24E;
constexpr DWORD kStone = 0xFFB7B7BF;
constexpr DWORD kStoneShade = 0xFF8C8C94;
constexpr DWORD kDoor = 0xFF6B4A2B;
constexpr DWORD kWindow = 0xFFF2C230;
constexpr DWORD kBanner = 0xFFA8432E;

bool inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The tower: body, three merlons, door, lit window; its right side in shade for the top-left light.
DWORD towerPixel(int x, int y) {
    if (inside(x, y, 14, 21, 17, 27))
        return kDoor;
    if (inside(x, y, 15, 14, 16, 16))
        return kWindow;
    // Counting from x = 10 in steps of four, two columns are stone and the next two are gap:
    // 10-11, 14-15 and 18-19 stand, 20-21 stay clear.
    bool merlon = inside(x, y, 10, 9, 21, 11) && (x - 10) % 4 < 2;
    if (inside(x, y, 11, 12, 20, 27) || merlon)
        return x >= 19 ? kStoneShade : kStone;
    return kClear;
}

// One pixel of the icon on a 32 x 32 grid.
DWORD iconPixel(int x, int y) {
    bool corner = (x < 2 || x > 29) && (y < 2 || y > 29);
    if (corner)
        return kClear;
    if (x == 0 || y == 0 || x == 31 || y == 31)
        return kOutline;
    // kClear is zero and the tower's colours are not, so a clear result means no tower here and
    // the tests go on.
    if (DWORD tower = towerPixel(x, y))
        return tower;
    if (x == 15 && inside(x, y, 15, 2, 15, 8))
        return kOutline; // the flagpole
    if (inside(x, y, 16, 2, 21, 5))
        return kBanner;
    // The hill is a parabola with its top at y = 24 for x = 16; y grows downwards, so x = 1 gives
    // the lower point 24 + 225 / 40 = 29.
    int hillTop = 24 + (x - 16) * (x - 16) / 40;
    if (y >= hillTop)
        return y == hillTop ? kGrassLight : kGrass;
    return y < 12 ? kPanelLight : kPanel;
}

// Every control of the dialog is a visible child.
constexpr DWORD kControl = WS_CHILD | WS_VISIBLE;

} // namespace

DialogTemplate nameDialogTemplate() {
    DialogTemplate dialog;
    dialog.caption = u"Orvane";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    dialog.cx = 160;
    dialog.cy = 80;
    dialog.fontName = u"Tahoma";
    dialog.fontSize = 9;
    // The button row is centred: it starts at 30 and ends at 86 + 44 = 130, which leaves 30 of the
    // 160 free on the right too.
    dialog.items = {
        {ControlKind::Static, kNameLabel, u"", kControl | SS_LEFT, 8, 8, 144, 10},
        {ControlKind::Edit, kNameEdit, u"", kControl | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 8,
         22, 144, 14},
        {ControlKind::Button, IDOK, u"OK", kControl | BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 52, 44, 14},
        {ControlKind::Button, IDCANCEL, u"Cancel", kControl | BS_PUSHBUTTON | WS_TABSTOP, 86, 52, 44, 14},
    };
    return dialog;
}

// Nearest-pixel scaling of the 32 x 32 grid: at size 16 column 5 reads grid column 10, at size 64
// it reads column 2.
std::vector<DWORD> drawAppIcon(int size) {
    std::vector<DWORD> pixels(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<size_t>(y) * size + x] = iconPixel(x * kIconSize / size, y * kIconSize / size);
    return pixels;
}

void registerGameResources() {
    platform::registerDialogTemplate(kNameDialog, nameDialogTemplate());
    platform::registerIcon(kAppIcon, kIconSize, kIconSize, drawAppIcon(kIconSize));
}
