// Drawable: what a frame draws, the root of the GUI's widget tree.
#pragma once

#include "engine/core/RefObject.h"

class Drawable : public RefObject {
public:
    // Draws through currentPainter(); called only while a frame is drawn.
    virtual void draw() = 0;
};
