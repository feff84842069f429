// Image: one picture at the top-left corner of its bounds, neither scaled nor clipped.
#include "engine/gui/Image.h"

#include "engine/graphics/ImageCache.h"
#include "engine/gui/FormServices.h"

void Image::draw() {
    if (m_image)
        m_image->draw({bounds().x, bounds().y}, kDrawNormal);
}

bool Image::handleMessage(GuiMessage& message) {
    if (message.name != "SetImage")
        return false;
    if (message.textArg.empty())
        m_image.reset();
    else
        setImage(getImage(message.textArg));
    return true;
}

void Image::setImage(const CountedRef<RleSprite>& image) {
    m_image = image;
    requestRedraw();
}
