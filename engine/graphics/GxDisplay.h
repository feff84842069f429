// GxDisplay: the display memory of the game display interface, seen as a surface.
#pragma once

#include "engine/graphics/ISurface.h"
#include "platform/Gapi.h"

// The depth a display format gives: 16 for 5-6-5 (which wins when both are set), 15 for 5-5-5; any
// other format keeps `previousDepth`, and without one it is fatal ("Unsupported pixel format").
int depthForDisplayFormat(DWORD ffFormat, int previousDepth);

class GxDisplay : public ISurface {
public:
    // Reads the display properties.
    GxDisplay();

    void readProperties();
    const GXDisplayProperties& properties() const { return m_properties; }

    Size getSize() const override;
    int getBitsPerPixel() const override { return m_depth; }
    // Nested: only the outermost lock begins drawing and only the matching last unlock ends it.
    void lock() override;
    void unlock() override;
    int isLocked() const override { return m_nesting; }
    // The frame pointer is null outside drawing, and while the display is not available.
    SurfaceDescriptor describe() const override;
    // The display memory is never read back: nothing is copied.
    void readSurface(Point p, ISurface& destination) override;

private:
    int m_nesting = 0;
    BYTE* m_frame = nullptr;
    GXDisplayProperties m_properties{};
    int m_depth = 0;
};
