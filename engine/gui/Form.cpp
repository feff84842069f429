// Form: drawing the background picture under the children.
#include "engine/gui/Form.h"

void Form::draw() {
    drawBackground();
    Container::draw();
}

void Form::drawBackground() {
    if (m_background)
        m_background->draw({0, 0}, kDrawNormal);
}
