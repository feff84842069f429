// PopupForm and ClosablePopupForm: modal forms opened over another form; nothing below them gets input.
#include "engine/gui/PopupForm.h"

bool PopupForm::onStylus(const StylusEvent& event) {
    Container::onStylus(event);
    return true;
}

bool PopupForm::onKey(KeyCode key, bool down) {
    Container::onKey(key, down);
    return true;
}

bool PopupForm::onChar(char16_t c) {
    Container::onChar(c);
    return true;
}

bool ClosablePopupForm::onKey(KeyCode key, bool down) {
    // Closing may drop the parent's reference, the last one.
    CountedRef<Widget> self(this);
    if (!Container::onKey(key, down) && down && isGuiKey(GuiKey::Esc, key))
        removeFromParent();
    return true;
}
