// ImageButton: a button drawn as one picture per state.
#pragma once

#include "engine/graphics/RleSprite.h"
#include "engine/gui/Button.h"

class ImageButton : public Button {
public:
    ImageButton() = default;

    // The picture of the state (Gray falls back to Norm, Pressed to Select), at the picture origin
    // or, when that is (0, 0), at the top-left corner of the bounds.
    void draw() override;

    const CountedRef<RleSprite>& picture(int state) const { return m_pictures[state]; }
    void setPicture(int state, const CountedRef<RleSprite>& picture) { m_pictures[state] = picture; }
    Point origin() const { return m_origin; }
    void setOrigin(Point origin) { m_origin = origin; }

private:
    RleSprite* pictureToDraw() const;

    CountedRef<RleSprite> m_pictures[kStateCount];
    Point m_origin;
};
