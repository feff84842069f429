// Drawing of dialogs and message boxes in the SDL window, with a TrueType font.
#include <algorithm>

#include "platform/DialogLayout.h"
#include "platform/MessageBox.h"
#include "platform/Utf8.h"
#include "platform/WindowSystem.h"
#include "platform/sdl/SdlImpl.h"

namespace platform {
namespace {

// Paints dialogs and message boxes over the picture that the backend has already put in the
// renderer. Positions are worked out in unscaled picture points and multiplied by the window scale
// just before drawing. drawDialogs walks the dialog stack and hands visible children to
// drawControl, while drawMessageBox takes its places from layoutBox. messageBoxButtonAt uses the
// same layout for clicks, so what is drawn and what can be hit agree. Nothing is presented here;
// the caller does that when the layers are complete.
constexpr std::uint32_t kFace = 0xD8D4CC;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kText = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kCaption = 0x0A246A;
constexpr std::uint32_t kSelection = 0x316AC5;
// These sizes are in picture points and need the scale before they reach the renderer.
constexpr int kCaptionHeight = 16;
constexpr int kBoxButtonWidth = 64;
constexpr int kBoxButtonHeight = 20;

// The casts keep the low byte of each shift, so 0x0A246A splits into 0x0A, 0x24 and 0x6A.
void setColour(SDL_Renderer* r, std::uint32_t rgb) {
    sdl().SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                 static_cast<Uint8>(rgb), 255);
}

std::string utf8(const std::u16string& text) {
    return utf16ToUtf8(text).value_or("?");
}

void drawImage(SDL_Renderer* r, const ImageResource& image, int x, int y, int w, int h) {
    if (image.width <= 0 || image.height <= 0)
        return;
    // The surface borrows the image's pixels instead of copying them, so the image must stay alive
    // until the surface is freed. SDL only reads them here, which makes the const_cast possible.
    SDL_Surface* s =
        sdl().SDL_CreateRGBSurfaceWithFormatFrom(const_cast<DWORD*>(image.pixels.data()), image.width,
                                                 image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return;
    if (SDL_Texture* t = sdl().SDL_CreateTextureFromSurface(r, s)) {
        SDL_Rect dst{x, y, w, h};
        sdl().SDL_RenderCopy(r, t, nullptr, &dst);
        sdl().SDL_DestroyTexture(t);
    }
    sdl().SDL_FreeSurface(s);
}

void raised(SDL_Renderer* r, int x, int y, int w, int h, int s) {
    fillRect(r, x, y, w, h, kFace);
    frameRect(r, x, y, w, h, kShadow, s);
}

void drawControl(SdlBackend::Impl& m, const detail::Window& c, int ox, int oy, bool focused) {
    SDL_Renderer* r = m.renderer;
    int s = m.scale;
    // A control's rectangle is relative to its dialog, whose corner is (ox, oy). With the dialog
    // at 20, a control at 10 and scale 2, x is 60.
    int x = (ox + c.rect.left) * s, y = (oy + c.rect.top) * s;
    int w = (c.rect.right - c.rect.left) * s, h = (c.rect.bottom - c.rect.top) * s;
    switch (c.kind) {
    case ControlKind::Static: {
        // The low four bits of the style hold the kind of static text; what is neither centred nor
        // right is drawn from the left.
        int align = (c.style & 0xF) == SS_CENTER ? 1 : (c.style & 0xF) == SS_RIGHT ? 2 : 0;
        // drawText centres text in the height it gets, so the cap of 14 points keeps the text at
        // the top of a tall control.
        drawText(r, m.font, c.text, x, y, w, std::min(h, 14 * s), align, kText);
        break;
    }
    case ControlKind::Bitmap:
        if (const ImageResource* image = bitmapResource(c.bitmap))
            drawImage(r, *image, x, y, w, h);
        break;
    case ControlKind::GroupBox:
        // The frame starts 6 points down, level with the middle of the 12 point title. The fill
        // then wipes the line behind the title, whose width is estimated at 6 points a character
        // plus 4: 34 for five characters. The title must come last.
        frameRect(r, x, y + 6 * s, w, h - 6 * s, kShadow, s);
        fillRect(r, x + 6 * s, y, std::min(w - 12 * s, static_cast<int>(c.text.size()) * 6 * s + 4 * s),
                 12 * s, kFace);
        drawText(r, m.font, c.text, x + 8 * s, y, w - 16 * s, 12 * s, 0, kText);
        break;
    case ControlKind::Button: {
        bool isDefault = (c.style & 0xF) == BS_DEFPUSHBUTTON;
        raised(r, x, y, w, h, s);
        if (isDefault || focused)
            frameRect(r, x, y, w, h, kText, 2 * s);
        drawText(r, m.font, c.text, x, y, w, h, 1, c.enabled ? kText : kShadow);
        break;
    }
    case ControlKind::Edit:
        fillRect(r, x, y, w, h, kWhite);
        frameRect(r, x, y, w, h, focused ? kCaption : kShadow, s);
        // The caret is a bar added to the drawn text, so it stands at the end; the control's own
        // text is not changed.
        drawText(r, m.font, focused ? c.text + u"|" : c.text, x + 3 * s, y, w - 6 * s, h, 0, kText);
        break;
    case ControlKind::ListBox: {
        fillRect(r, x, y, w, h, kWhite);
        frameRect(r, x, y, w, h, focused ? kCaption : kShadow, s);
        // The height goes back to points and loses 2 for the border. With rows of 12, a list 50
        // high shows 48 / 12 = 4 rows; a very low list still shows one.
        int rows = std::max(1, (h / s - 2) / kListRowHeight);
        for (int i = 0; i < rows; ++i) {
            int row = c.topRow + i;
            if (row >= static_cast<int>(c.items.size()))
                break;
            int ry = y + s + i * kListRowHeight * s;
            bool selected = row == c.currentRow;
            if (selected)
                fillRect(r, x + s, ry, w - 2 * s, kListRowHeight * s, kSelection);
            drawText(r, m.font, c.items[static_cast<size_t>(row)].text, x + 3 * s, ry, w - 6 * s,
                     kListRowHeight * s, 0, selected ? kWhite : kText);
        }
        break;
    }
    }
}

// Places in unscaled picture points. There is room for three buttons, so a box's count must not
// exceed that.
struct BoxLayout {
    SDL_Rect frame;
    SDL_Rect textArea;
    SDL_Rect buttons[3];
};

BoxLayout layoutBox(const SdlBackend::Impl& m, const OpenMessageBox& box) {
    BoxLayout l{};
    // The box shrinks with a small picture. At 320 by 240 it is 280 by 140 at (20, 50), with the
    // text from y 72 to 158 and the buttons at y 162.
    int w = std::min(m.width - 16, 280);
    int h = std::min(m.height - 16, 140);
    l.frame = {(m.width - w) / 2, (m.height - h) / 2, w, h};
    l.textArea = {l.frame.x + 8, l.frame.y + kCaptionHeight + 6, w - 16,
                  h - kCaptionHeight - kBoxButtonHeight - 18};
    // The row of buttons is centred as a whole, with gaps of 8. Two buttons take 136 of the 280,
    // so they start at x 92 and 164.
    int total = box.count * kBoxButtonWidth + (box.count - 1) * 8;
    int bx = l.frame.x + (w - total) / 2;
    for (int i = 0; i < box.count; ++i)
        l.buttons[i] = {bx + i * (kBoxButtonWidth + 8), l.frame.y + h - kBoxButtonHeight - 8, kBoxButtonWidth,
                        kBoxButtonHeight};
    return l;
}

const char16_t* buttonText(int id) {
    switch (id) {
    case IDOK:
        return u"OK";
    case IDCANCEL:
        return u"Cancel";
    case IDRETRY:
        return u"Retry";
    case IDYES:
        return u"Yes";
    case IDNO:
        return u"No";
    default:
        return u"";
    }
}

} // namespace

void fillRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t rgb) {
    setColour(r, rgb);
    SDL_Rect rect{x, y, w, h};
    sdl().SDL_RenderFillRect(r, &rect);
}

void frameRect(SDL_Renderer* r, int x, int y, int w, int h, std::uint32_t rgb, int thickness) {
    setColour(r, rgb);
    // The frame grows inwards, one line at a time, so a thick frame stays within the rectangle.
    for (int i = 0; i < thickness; ++i) {
        SDL_Rect rect{x + i, y + i, w - 2 * i, h - 2 * i};
        sdl().SDL_RenderDrawRect(r, &rect);
    }
}

void drawText(SDL_Renderer* r, TTF_Font* font, const std::u16string& text, int x, int y, int w, int h,
              int align, std::uint32_t rgb) {
    // Without a font, text or room there is nothing to render, so callers may pass empty texts and
    // narrow boxes unchecked.
    if (!font || text.empty() || w <= 0 || h <= 0)
        return;
    SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
                     255};
    SDL_Surface* s =
        sdl().TTF_RenderUTF8_Blended_Wrapped(font, utf8(text).c_str(), colour, static_cast<Uint32>(w));
    if (!s)
        return;
    SDL_Texture* t = sdl().SDL_CreateTextureFromSurface(r, s);
    if (t) {
        // Text larger than the box is cut at the right and bottom, by copying just the part that
        // fits, not by shrinking it.
        int tw = std::min(s->w, w), th = std::min(s->h, h);
        // 1 centres, 2 sets to the right, and other values start at the left. Text 40 wide in a
        // box of 128 is centred at x + 44.
        int tx = align == 1 ? x + (w - tw) / 2 : align == 2 ? x + w - tw : x;
        SDL_Rect src{0, 0, tw, th};
        SDL_Rect dst{tx, y + (h - th) / 2, tw, th};
        sdl().SDL_RenderCopy(r, t, &src, &dst);
        sdl().SDL_DestroyTexture(t);
    }
    sdl().SDL_FreeSurface(s);
}

void drawDialogs(SdlBackend::Impl& m) {
    SDL_Renderer* r = m.renderer;
    int s = m.scale;
    HWND focus = GetFocus();
    // Dialogs later in the stack are painted over earlier ones.
    for (HWND handle : dialogStack()) {
        detail::Window* d = detail::find(handle);
        if (!d || !d->visible)
            continue;
        RECT rc = dialogPlacement(handle);
        int x = rc.left * s, y = rc.top * s, w = (rc.right - rc.left) * s, h = (rc.bottom - rc.top) * s;
        // WS_CAPTION is made of two style bits, so both must be set. The bar lies above the
        // dialog's rectangle and is left out when fewer than 16 points remain there.
        if ((d->style & WS_CAPTION) == WS_CAPTION && rc.top >= kCaptionHeight) {
            fillRect(r, x, y - kCaptionHeight * s, w, kCaptionHeight * s, kCaption);
            drawText(r, m.font, d->text, x + 4 * s, y - kCaptionHeight * s, w - 8 * s, kCaptionHeight * s, 0,
                     kWhite);
        }
        raised(r, x, y, w, h, s);
        for (HWND child : d->children) {
            if (detail::Window* c = detail::find(child); c && c->visible)
                drawControl(m, *c, rc.left, rc.top, child == focus);
        }
    }
}

void drawMessageBox(SdlBackend::Impl& m, const OpenMessageBox& box) {
    SDL_Renderer* r = m.renderer;
    int s = m.scale;
    BoxLayout l = layoutBox(m, box);
    auto scaled = [s](const SDL_Rect& a) { return SDL_Rect{a.x * s, a.y * s, a.w * s, a.h * s}; };
    SDL_Rect f = scaled(l.frame);
    raised(r, f.x, f.y, f.w, f.h, s);
    fillRect(r, f.x, f.y, f.w, kCaptionHeight * s, kCaption);
    drawText(r, m.font, box.caption, f.x + 4 * s, f.y, f.w - 8 * s, kCaptionHeight * s, 0, kWhite);
    // These bits of the style choose the icon; 0 means none, and the text then uses the full
    // width.
    int icon = static_cast<int>(box.style & 0xF0);
    int textLeft = 0;
    if (icon) {
        std::uint32_t colour = icon == MB_ICONERROR ? 0xC00000 : icon == MB_ICONWARNING ? 0xD0A000 : 0x2050C0;
        SDL_Rect t = scaled(l.textArea);
        fillRect(r, t.x, t.y, 20 * s, 20 * s, colour);
        drawText(r, m.font, icon == MB_ICONQUESTION ? u"?" : u"!", t.x, t.y, 20 * s, 20 * s, 1, kWhite);
        // The icon's 20 points and a gap of 6, taken from the width below as well, so the text
        // still ends at the same right edge.
        textLeft = 26;
    }
    SDL_Rect t = scaled(l.textArea);
    drawText(r, m.font, box.text, t.x + textLeft * s, t.y, t.w - textLeft * s, t.h, 0, kText);
    for (int i = 0; i < box.count; ++i) {
        SDL_Rect b = scaled(l.buttons[i]);
        raised(r, b.x, b.y, b.w, b.h, s);
        // Drawn after the button's face, which would otherwise cover the thick focus frame.
        if (i == box.focus)
            frameRect(r, b.x, b.y, b.w, b.h, kText, 2 * s);
        drawText(r, m.font, buttonText(box.buttons[i]), b.x, b.y, b.w, b.h, 1, kText);
    }
}

// Takes picture points, so the caller divides window positions by the scale first. The right and
// bottom edges are outside: a button at x 92 with width 64 answers from 92 to 155. 0 means that no
// button was hit.
int messageBoxButtonAt(SdlBackend::Impl& m, const OpenMessageBox& box, int x, int y) {
    BoxLayout l = layoutBox(m, box);
    for (int i = 0; i < box.count; ++i) {
        const SDL_Rect& b = l.buttons[i];
        if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h)
            return box.buttons[i];
    }
    return 0;
}

} // namespace platform
