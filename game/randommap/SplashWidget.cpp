// The splash: drawn once as the root of a frame, outside any screen, and left on the display.
#include "game/randommap/SplashWidget.h"

#include "engine/core/LanguageTable.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/graphics/Renderer.h"
#include "game/randommap/RandomMapNames.h"

// Paints the splash over the whole screen in one pass, drawing nothing without a painter or
// renderer and stopping after the frame when there is no default font.
void SplashWidget::draw() {
    CountedRef<Painter> painter = currentPainter();
    Renderer* renderer = currentRenderer();
    if (!painter || !renderer)
        return;
    const Size screen = renderer->getScreenSize();
    Rect frame{0, 0, screen.w, screen.h};
    painter->setColor(0xFF0000C0);
    painter->fillRect(frame);
    painter->setColor(0xFFFFFF00);
    painter->drawRect(frame);
    frame.inflate(-1, -1);
    painter->drawRect(frame);

    CountedRef<Font> font = defaultFont();
    if (!font)
        return;
    painter->setColor(0xFFFFFFFF);
    painter->setFont(font);
    painter->drawText({20, 20}, translate(kSplashTitleKey));
    // The second line starts 10 below the first: with a font 12 high, y is 20 + 12 + 10 = 42.
    painter->drawText({20, 20 + font->height() + 10}, translate(kSplashVersionKey));
}
