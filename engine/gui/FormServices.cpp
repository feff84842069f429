// The text helpers of the standard widgets: the font they draw with and justified text.
#include "engine/gui/FormServices.h"

#include "engine/graphics/FontDrawing.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/gui/Widget.h"

namespace {

// Chooses the font for widget text and draws with it. fontOf tries the widget's own font, then the
// installed one, then the registry's default. The static holds one counted reference shared by all
// callers, which setStandardFont replaces.
CountedRef<Font>& installedFont() {
    static CountedRef<Font> font;
    return font;
}

} // namespace

CountedRef<Font> standardFont() {
    if (installedFont())
        return installedFont();
    return defaultFont();
}

void setStandardFont(const CountedRef<Font>& font) {
    installedFont() = font;
}

CountedRef<Font> fontOf(const Widget& widget) {
    CountedRef<Font> own = widget.font();
    return own ? own : standardFont();
}

void drawGuiText(const WideString& text, const Rect& rect, std::string_view code,
                 const CountedRef<Font>& font) {
    if (font)
        drawTextJustified(text, rect, code, font.get());
}

bool takeJustify(const GuiMessage& message, NarrowString& code) {
    if (message.name != "SetJustify")
        return false;
    code = message.textArg.substr(0, 2);
    // Pads a short argument, so "L" becomes 'L' and 0 and the code has two characters.
    code.resize(2, '\0');
    requestRedraw();
    return true;
}
