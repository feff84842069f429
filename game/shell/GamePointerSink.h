// GamePointerSink: the game's stylus receiver: device points turned into the landscape screen.
#pragma once

#include "engine/gui/PointerSink.h"

class GamePointerSink : public PointerSink {
public:
    GamePointerSink() = default;

    // The point is turned by 180 degrees while FlipScreen is on, then into the landscape screen
    // (x = configured height - 1 - y, y = x), and handed to the active screen.
    bool onStylus(const StylusEvent& event) override;
};
