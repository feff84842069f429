// Form: the root container of a screen or a pop-up, drawn over its background picture.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/graphics/RleSprite.h"
#include "engine/gui/Container.h"

class Form : public Container {
public:
    Form() = default;

    // The background, then the children.
    void draw() override;
    // The "Back" picture with its top-left corner at screen point (0, 0), whatever the form's bounds.
    virtual void drawBackground();

    const CountedRef<RleSprite>& background() const { return m_background; }
    // Null means none.
    void setBackground(const CountedRef<RleSprite>& image) { m_background = image; }

private:
    CountedRef<RleSprite> m_background;
};
