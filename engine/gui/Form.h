// Form: the root container of a screen or a pop-up, read from its form file and drawn over its
// background picture.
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
    // Called once the form file has been read: where a form class fills texts, images and values.
    virtual void onLoaded() {}
    // A new widget of a form file's "Item:" type; a type that is not known is fatal.
    virtual CountedRef<Widget> createWidget(const NarrowString& type);

    // Fills the form from "Forms\<name>\form.txt"; a form without a name takes `name`. The form
    // class's createWidget and onLoaded take part, so construct the wanted class first.
    void load(const NarrowString& name);

    const CountedRef<RleSprite>& background() const { return m_background; }
    // Null means none.
    void setBackground(const CountedRef<RleSprite>& image) { m_background = image; }

private:
    CountedRef<RleSprite> m_background;
};
