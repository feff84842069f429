// Font: the abstract bitmap font that painters and widgets draw text with.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefObject.h"
#include "engine/core/Strings.h"

class Painter;

class Font : public RefObject {
public:
    // {width, height} of the text.
    virtual Size measure(const WideString& text) = 0;
    // Draws the text in the painter's current colour with its top-left corner at `p`.
    virtual void draw(Painter& painter, Point p, const WideString& text) = 0;
    virtual int charAdvance(char16_t c) = 0;
    virtual int height() = 0;
};
