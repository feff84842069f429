// The launcher's dialog template and its pictures, drawn here rather than stored.
#include "setup/SetupResources.h"

#include <algorithm>

#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace setup {

namespace {

// Builds the setup dialog's template and paints its bitmap and icon from plain rectangles.
// registerSetupResources hands all three to the platform under the ids that the launcher later
// uses to open the dialog and load the icon. Both pictures come from drawSetupBitmap at different
// sizes, so positions are worked out from width and height in integer arithmetic. Painting has no
// blending: a later fill replaces what lies beneath, which makes the order of the calls part of
// the picture.
constexpr DWORD kClear = 0x00000000;
constexpr DWORD kBody = 0xFF3B4252;
constexpr DWORD kBodyEdge = 0xFF232831;
constexpr DWORD kBezel = 0xFF161A20;
constexpr DWORD kSkyTop = 0xFF4A90D9;
constexpr DWORD kSkyLow = 0xFFA8D4F5;
constexpr DWORD kHill = 0xFF4E9A3C;
constexpr DWORD kHillFar = 0xFF7BBF5A;
constexpr DWORD kStone = 0xFFC9C2B2;
constexpr DWORD kBanner = 0xFFD23C3C;
constexpr DWORD kButton = 0xFFE0B040;

// A small painter over a pixel vector; drawing outside is clipped.
class Canvas {
public:
    Canvas(int width, int height)
        : m_width(width), m_height(height), m_pixels(size_t(width) * height, kClear) {}

    // The loop bounds are cut to the canvas, so a rectangle partly outside is trimmed, and one
    // with no width or height paints nothing.
    void fill(int x, int y, int w, int h, DWORD colour) {
        for (int row = std::max(y, 0); row < std::min(y + h, m_height); ++row)
            for (int col = std::max(x, 0); col < std::min(x + w, m_width); ++col)
                m_pixels[size_t(row) * m_width + col] = colour;
    }
    // A rectangle with its four corner pixels left out.
    void roundedFill(int x, int y, int w, int h, DWORD colour) {
        // The middle columns take the full height; the two outer columns start one pixel lower and
        // end one pixel higher.
        fill(x + 1, y, w - 2, h, colour);
        fill(x, y + 1, 1, h - 2, colour);
        fill(x + w - 1, y + 1, 1, h - 2, colour);
    }
    // Moves the pixels out while the stored size stays, so nothing may be painted on the canvas
    // afterwards.
    std::vector<DWORD> take() { return std::move(m_pixels); }

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels;
};

// The picture on the handheld's screen: sky, two hills and a little tower with a banner.
void drawScreen(Canvas& canvas, int x, int y, int w, int h) {
    for (int row = 0; row < h; ++row)
        canvas.fill(x, y + row, w, 1, row < h / 3 ? kSkyTop : kSkyLow);
    for (int col = 0; col < w; ++col) {
        // Both hills are parabolas measured in rows from the top. On a 25 x 24 screen the far one
        // starts at row 14 and rises to row 10 at column 12; the near one stays at row 19 up to
        // column w / 3 = 8, then rises to 17. The near hill is painted second, to cover the far
        // one's foot.
        int far = h * 3 / 5 - (col * (w - col)) * 2 / (w * 3 + 1);
        int near = h * 4 / 5 - std::max(0, (col - w / 3) * (w - col)) / (w + 1);
        canvas.fill(x + col, y + far, 1, h - far, kHillFar);
        canvas.fill(x + col, y + near, 1, h - near, kHill);
    }
    // The minimum sizes keep the tower visible in a very small picture. For 25 x 24 it is 4 wide
    // and 12 high, and its foot stops one row above the screen's lower edge.
    int towerW = std::max(3, w / 6), towerH = std::max(5, h / 2);
    int tx = x + w * 2 / 3, ty = y + h - towerH - 1;
    canvas.fill(tx, ty, towerW, towerH, kStone);
    for (int i = 0; i < towerW; i += 2)
        canvas.fill(tx + i, ty - 1, 1, 1, kStone);
    // The pole fills the four rows from ty - 5 to ty - 2, just above the battlement row, and the
    // banner hangs to its right.
    canvas.fill(tx + towerW / 2, ty - 5, 1, 4, kBodyEdge);
    canvas.fill(tx + towerW / 2 + 1, ty - 5, 3, 2, kBanner);
}

DialogItem item(ControlKind kind, int id, const char16_t* text, DWORD style, int x, int y, int cx, int cy) {
    DialogItem control;
    control.kind = kind;
    control.id = id;
    control.text = text;
    control.style = style | WS_CHILD | WS_VISIBLE;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    return control;
}

} // namespace

std::vector<DWORD> drawSetupBitmap(int width, int height) {
    Canvas canvas(width, height);
    canvas.roundedFill(0, 0, width, height, kBodyEdge);
    // Inset by one pixel on each side, so the edge colour painted before it remains as an outline.
    canvas.roundedFill(1, 1, width - 2, height - 2, kBody);
    // Held sideways: the screen in the middle, a cross of direction keys left, two buttons right.
    int screenW = width * 3 / 5, screenH = height * 7 / 10;
    int sx = (width - screenW) / 2, sy = (height - screenH) / 2;
    canvas.fill(sx - 1, sy - 1, screenW + 2, screenH + 2, kBezel);
    drawScreen(canvas, sx, sy, screenW, screenH);
    // With the 43 x 35 bitmap sx is 9, so the cross is centred at column 4, row 17 with arms of 2
    // and covers columns 2 to 6, clear of the bezel at column 8.
    int cx = sx / 2, cy = height / 2, arm = std::max(1, sx / 4);
    canvas.fill(cx - arm, cy, 2 * arm + 1, 1, kBezel);
    canvas.fill(cx, cy - arm, 1, 2 * arm + 1, kBezel);
    int bx = sx + screenW + (width - sx - screenW) / 2;
    canvas.fill(bx - 1, cy - 3, 2, 2, kButton);
    canvas.fill(bx - 1, cy + 2, 2, 2, kButton);
    return canvas.take();
}

DialogTemplate setupDialogTemplate() {
    DialogTemplate dialog;
    dialog.caption = u"Setup";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // The items keep a margin of 7 units: the welcome text, the group box and the Start button all
    // end at 179, which is 186 - 7.
    dialog.cx = 186;
    dialog.cy = 142;
    dialog.fontName = u"Arial";
    dialog.fontSize = 10;
    DialogItem bitmap = item(ControlKind::Bitmap, -1, u"", SS_BITMAP, 7, 7, 29, 22);
    // Set separately because item() has no parameter for a picture; the id must match the one
    // given to registerBitmap.
    bitmap.bitmap = kSetupBitmap;
    dialog.items = {
        bitmap,
        item(ControlKind::Static, -1, u"Welcome to Orvane for PDA Setup", SS_CENTER, 41, 7, 138, 21),
        item(ControlKind::GroupBox, -1, u"Select your device configuration", BS_GROUPBOX, 7, 43, 172, 76),
        item(ControlKind::ListBox, kConfigurationList, u"",
             LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 13, 55, 160,
             56),
        item(ControlKind::Button, IDCANCEL, u"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 121, 50, 14),
        item(ControlKind::Button, IDOK, u"Start >", BS_DEFPUSHBUTTON | WS_TABSTOP, 129, 121, 50, 14),
    };
    return dialog;
}

void registerSetupResources() {
    platform::registerDialogTemplate(kSetupDialog, setupDialogTemplate());
    platform::registerBitmap(kSetupBitmap, kBitmapWidth, kBitmapHeight,
                             drawSetupBitmap(kBitmapWidth, kBitmapHeight));
    platform::registerIcon(kSetupIcon, kIconSize, kIconSize, drawSetupBitmap(kIconSize, kIconSize));
}

} // namespace setup
