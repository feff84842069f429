// RotatedSprite: logical positions and sizes of an image stored in device orientation.
#include "engine/graphics/RotatedSprite.h"

#include "engine/graphics/Renderer.h"

namespace {

// The screen surface's last row, taken at the first draw.
int s_lastDeviceRow = 0;
bool s_haveLastDeviceRow = false;

} // namespace

void resetRotatedSpriteOrigin() {
    s_haveLastDeviceRow = false;
}

Size RotatedSprite::getSize() const {
    Size stored = RleSprite::getSize();
    return {stored.h, stored.w};
}

void RotatedSprite::draw(Point p, int mode) {
    Renderer* renderer = currentRenderer();
    if (!renderer)
        return;
    if (!s_haveLastDeviceRow) {
        CountedRef<ISurface> screen = renderer->getScreenSurface();
        if (!screen)
            return;
        s_lastDeviceRow = screen->getSize().h - 1;
        s_haveLastDeviceRow = true;
    }
    int storedHeight = RleSprite::getSize().h;
    RleSprite::draw({p.y, s_lastDeviceRow - p.x - storedHeight}, mode);
}

Rect RotatedSprite::getBounds() const {
    Rect box = RleSprite::getBounds();
    int storedHeight = RleSprite::getSize().h;
    return {storedHeight + 1 - box.y - box.h, box.x, box.h, box.w};
}
