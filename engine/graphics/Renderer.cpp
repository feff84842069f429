// The current renderer, the redraw flag and the frame sequence.
#include "engine/graphics/Renderer.h"

#include "engine/graphics/ScreenMode.h"

namespace {

Renderer* s_currentRenderer = nullptr;
bool s_redrawFlag = false;

CountedRef<Painter>& painterSlot() {
    static CountedRef<Painter> s_painter;
    return s_painter;
}

// Pictures land one column right of their draw point, so no picture ever paints logical column 0:
// left as it was, it would show what earlier frames (or, turned in place by FlipScreen, the opposite
// edge of the last one) put there. Each frame starts it black.
void clearLeftEdge(Painter& painter, Size logical) {
    painter.setColor(0xFF000000);
    painter.fillRect({0, 0, 1, logical.h});
}

} // namespace

Renderer::Renderer() {
    s_currentRenderer = this;
}

Renderer::~Renderer() {
    if (s_currentRenderer == this)
        s_currentRenderer = nullptr;
}

Size Renderer::getScreenSize() const {
    return configuredScreenSize();
}

Renderer* currentRenderer() {
    return s_currentRenderer;
}

void setRedrawFlag(bool on) {
    s_redrawFlag = on;
}

bool redrawFlag() {
    return s_redrawFlag;
}

void renderFrame(CountedRef<Drawable> root) {
    Renderer* renderer = currentRenderer();
    if (!renderer || !root)
        return;
    renderer->beginFrame();
    CountedRef<ISurface> surface = renderer->getScreenSurface();
    painterSlot() = renderer->createPainter(surface);
    clearLeftEdge(*painterSlot(), renderer->getScreenSize());
    root->draw();
    renderer->endFrame();
    renderer->present();
    painterSlot().reset();
}

void renderIfRequested(const CountedRef<Drawable>& root) {
    if (!s_redrawFlag)
        return;
    renderFrame(root);
    // Cleared only now: a redraw requested while the frame was drawn causes no second frame.
    s_redrawFlag = false;
}

CountedRef<Painter> currentPainter() {
    return painterSlot();
}
