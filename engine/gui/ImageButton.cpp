// ImageButton: a button drawn as one picture per state.
#include "engine/gui/ImageButton.h"

#include "engine/gui/PointerSink.h"

// Picks the picture that draw() shows. In keyboard mode a focused button in the Norm state takes
// the Select picture, so that the focus is visible. Null, when neither the picture nor its
// substitute is set, draws nothing.
RleSprite* ImageButton::pictureToDraw() const {
    int shown = state();
    if (shown == kStateNorm && isKeyboardMode() && isFocused())
        shown = kStateSelect;
    if (m_pictures[shown])
        return m_pictures[shown].get();
    if (shown == kStateGray)
        return m_pictures[kStateNorm].get();
    if (shown == kStatePressed)
        return m_pictures[kStateSelect].get();
    return nullptr;
}

void ImageButton::draw() {
    RleSprite* picture = pictureToDraw();
    if (!picture)
        return;
    Point at = m_origin;
    if (at == Point{0, 0})
        at = {bounds().x, bounds().y};
    picture->draw(at, kDrawNormal);
}
