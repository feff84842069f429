// RadioButton and CheckBox: a state picture followed by the text; the form decides the checked states.
#include "engine/gui/RadioButton.h"

#include "engine/gui/Container.h"

#include "engine/graphics/ImageCache.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/FormServices.h"
#include "engine/gui/PointerSink.h"

// Draws a mark and a text, and reports clicks without changing the mark itself. click() only sends
// "RadioCheck" to the parent; the mark changes when setChecked() is called, directly or through
// "SetCheck", so a parent that ignores the message leaves it as it was. A disabled button shows
// the "off" picture even while checked. CheckBox changes only the picture name.
NarrowString RadioButton::stateImageName() const {
    return NarrowString("Img\\STDGUI\\radio_") + (m_checked && isEnabled() ? "on" : "off");
}

NarrowString CheckBox::stateImageName() const {
    return NarrowString("Img\\STDGUI\\check_") + (isChecked() && isEnabled() ? "on" : "off");
}

void RadioButton::setChecked(bool on) {
    if (on == m_checked)
        return;
    m_checked = on;
    requestRedraw();
}

DWORD RadioButton::textColor() const {
    // Gray and pressed come before the checked colour, so a checked button loses its Select colour
    // while disabled or held down.
    if (state() == kStateGray)
        return color(kColorGray);
    if (state() == kStatePressed)
        return color(kColorPressed);
    return color(m_checked ? kColorSelect : kColorNorm);
}

void RadioButton::draw() {
    CountedRef<Painter> painter = currentPainter();
    if (!painter)
        return;
    const Rect& b = bounds();
    CountedRef<RleSprite> picture = getImage(stateImageName());
    Size pictureSize = picture->getSize();
    picture->draw({b.x, b.y + (b.h - pictureSize.h) / 2}, kDrawNormal);
    Rect textRect = b;
    // The text starts 5 pixels after the picture: with x = 10 and a picture 16 wide, at 31.
    textRect.setLeft(b.x + pictureSize.w + 5);
    painter->setColor(textColor());

    drawGuiText(text(), textRect, justify(), standardFont());
    if (isKeyboardMode() && isFocused())
        painter->drawRect({b.x - 1, b.y - 1, b.w + 2, b.h + 2});
}

bool RadioButton::handleMessage(GuiMessage& message) {
    if (message.name == "SetCheck") {
        setChecked(message.intArg != 0);
        return true;
    }
    return Button::handleMessage(message);
}

void RadioButton::click() {
    GuiMessage message("RadioCheck");
    sendGuiMessage(this, parent(), message);
}
