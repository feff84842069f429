// Label: a justified one-colour text.
#include "engine/gui/Label.h"

#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"

// Sets the painter's colour and then draws the text; the colour comes first because drawGuiText()
// is passed none. Without a current painter nothing is drawn.
void Label::draw() {
    if (text().empty())
        return;
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    painter->setColor(color(isEnabled() ? kColorNorm : kColorGray));
    drawGuiText(text(), bounds(), m_justify, fontOf(*this));
}

bool Label::handleMessage(GuiMessage& message) {
    return takeJustify(message, m_justify);
}
