// PointerSink: the one stylus receiver, and keyboard mode.
#include "engine/gui/PointerSink.h"

#include "engine/gui/GuiManager.h"
#include "engine/gui/Screen.h"

namespace {

// Not owned: the sink constructed last registers itself here, and isKeyboardMode() asks it on each
// call.
PointerSink* s_pointerSink = nullptr;

} // namespace

PointerSink::PointerSink() {
    s_pointerSink = this;
}

PointerSink::~PointerSink() {
    // A newer sink may have taken over; destroying an older one must then leave the newer
    // registered.
    if (s_pointerSink == this)
        s_pointerSink = nullptr;
}

bool PointerSink::onStylus(const StylusEvent& event) {
    GuiManager* manager = guiManager();
    Screen* screen = manager ? manager->activeScreen() : nullptr;
    return screen && screen->onStylus(event);
}

PointerSink* pointerSink() {
    return s_pointerSink;
}

bool isKeyboardMode() {
    return !s_pointerSink || !s_pointerSink->hasPointer();
}
