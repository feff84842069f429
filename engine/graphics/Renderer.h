// Renderer: the one object that owns the screen, and the frame sequence that draws into it.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/ISurface.h"
#include "engine/graphics/Painter.h"

class RleSprite;

// The application creates one renderer and keeps it for the whole run; constructing it makes it the
// current renderer. Screen surfaces have the DEVICE (portrait) size; getScreenSize reports the
// LOGICAL (landscape) one.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual const char16_t* name() const = 0;
    // Opens the display; called once after the main window exists.
    virtual void init() = 0;
    virtual void done() = 0;
    virtual void suspend() {}
    virtual void resume() {}
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    // The logical screen size; the base gives the configured size unchanged.
    virtual Size getScreenSize() const;
    virtual int getBitsPerPixel() const = 0;
    virtual CountedRef<ISurface> getScreenSurface() = 0;
    virtual void present() = 0;
    // Depth 0 means the screen's depth.
    virtual CountedRef<ISurface> createSurface(Size size, int bitsPerPixel) = 0;
    // A rotated painter (logical coordinates) for the surface's depth.
    virtual CountedRef<Painter> createPainter(const CountedRef<ISurface>& surface) = 0;
    // A new empty image that game code positions in logical coordinates.
    virtual CountedRef<RleSprite> createImage() = 0;
};

Renderer* currentRenderer();

// The global redraw flag: the GUI sets it on every visible change; the next idle step renders.
void setRedrawFlag(bool on);
bool redrawFlag();

// Draws one complete frame of `root`: begin, painter, logical column 0 black, draw, end, present.
void renderFrame(CountedRef<Drawable> root);
// Renders a frame when the redraw flag is set, then clears it.
void renderIfRequested(const CountedRef<Drawable>& root);
// The painter of the frame being drawn; null outside a frame.
CountedRef<Painter> currentPainter();
