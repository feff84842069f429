// Image: one picture at the top-left corner of its bounds, neither scaled nor clipped.
#pragma once

#include "engine/graphics/RleSprite.h"
#include "engine/gui/Widget.h"

class Image : public Widget {
public:
    Image() = default;

    void draw() override;
    // "SetImage": the cached picture of that name; an empty name removes the picture.
    bool handleMessage(GuiMessage& message) override;

    // Null removes the picture; requests a redraw.
    void setImage(const CountedRef<RleSprite>& image);
    const CountedRef<RleSprite>& image() const { return m_image; }

private:
    CountedRef<RleSprite> m_image;
};
