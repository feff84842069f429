// ButtonText: a button that shows its text in the colour of its state.
#include "engine/gui/ButtonText.h"

#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/PointerSink.h"

void ButtonText::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    int index = state();
    if (index == kStateNorm && isKeyboardMode() && isFocused())
        index = kColorSelect;
    if (color(kColorBackground) != 0) {
        painter->setColor(color(kColorBackground));
        painter->fillRect(bounds());
    }
    painter->setColor(color(index));

    drawGuiText(text(), bounds(), justify(), standardFont());
}
