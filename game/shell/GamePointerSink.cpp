// GamePointerSink: from the portrait device to the landscape picture the player sees.
#include "game/shell/GamePointerSink.h"

#include "engine/graphics/ScreenMode.h"

bool GamePointerSink::onStylus(const StylusEvent& event) {
    Point device = flipPoint({event.x, event.y});
    StylusEvent logical = event;
    logical.x = configuredScreenSize().h - 1 - device.y;
    logical.y = device.x;
    return PointerSink::onStylus(logical);
}
