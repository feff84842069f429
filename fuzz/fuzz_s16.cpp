// Fuzzes the S16 sprite loader; every sprite it accepts must draw safely in every mode, at any place.
#include <cstdint>
#include <cstdlib>

#include "engine/graphics/OffscreenRenderer.h"
#include "engine/graphics/RotatedSprite.h"
#include "fuzz/FuzzFatal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static OffscreenRenderer* s_renderer = new OffscreenRenderer({24, 32}, 16);
    runFuzzInput([&] {
        CountedRef<RleSprite> sprite = s_renderer->createImage();
        sprite->loadBytes(data, size, "fuzz.s16");
        static const Point places[] = {{0, 0}, {-5, -7}, {20, 28}, {-60, 3}, {3, -40}};
        for (Point p : places) {
            for (int mode = 0; mode < 3; ++mode) {
                sprite->draw(p, mode);
                sprite->RleSprite::draw(p, mode);
            }
        }
        if (sprite->getBounds().w > 0 && sprite->getSize().w == 0)
            std::abort();
    });
    return 0;
}
