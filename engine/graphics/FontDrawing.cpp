// Justified text drawing: the placement rule and the call into the font with the frame's painter.
#include "engine/graphics/FontDrawing.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Painter.h"
#include "engine/graphics/Renderer.h"

Point justifiedPosition(Size textSize, const Rect& rect, std::string_view code) {
    char across = code.size() > 0 ? code[0] : '\0';
    char down = code.size() > 1 ? code[1] : '\0';
    Point p{rect.x, rect.y};
    if (across == 'C')
        p.x = (rect.x + rect.w / 2) - textSize.w / 2;
    else if (across == 'R')
        p.x = rect.x + rect.w - textSize.w - 1;
    if (down == 'B')
        p.y = rect.y + rect.h - textSize.h - 1;
    else if (down == 'C')
        p.y = (rect.y + rect.h / 2) - textSize.h / 2;
    return p;
}

void drawTextJustified(const WideString& text, const Rect& rect, std::string_view code, Font* font) {
    // The caller holds the font it passes; only the default font is held here, for the call.
    CountedRef<Font> fallback;
    if (!font) {
        fallback = defaultFont();
        font = fallback.get();
    }
    CountedRef<Painter> painter = currentPainter();
    if (!font || !painter)
        return;
    font->draw(*painter, justifiedPosition(font->measure(text), rect, code), text);
}

void drawTextKeyJustified(const NarrowString& key, const Rect& rect, std::string_view code, Font* font) {
    drawTextJustified(translate(key), rect, code, font);
}
