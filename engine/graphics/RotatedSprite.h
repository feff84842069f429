// RotatedSprite: an image stored in device (portrait) orientation, positioned in logical coordinates.
#pragma once

#include "engine/graphics/RleSprite.h"

// Through a rotated sprite, mode 2 mirrors the picture left to right and mode 1 turns it upside down.
class RotatedSprite : public RleSprite {
public:
    // The logical size: width and height exchanged.
    Size getSize() const override;
    // Draws with stored row r at logical column x + stored height - r.
    void draw(Point p, int mode) override;
    // The logical box relative to the draw point.
    Rect getBounds() const override;
};

// The device row origin is taken from the screen surface at the first draw and kept; tests reset it.
void resetRotatedSpriteOrigin();
