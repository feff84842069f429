// GxDisplay: the display properties, the nested draw lock and the display memory's descriptor.
#include "engine/graphics/GxDisplay.h"

#include "engine/core/FatalError.h"

// Presents the display memory as a surface. Size, strides and depth come from the properties read
// in the constructor or by a later readProperties. The frame pointer exists only between the
// outermost lock and its unlock, so a descriptor with pixels to draw on must be taken while
// locked.
int depthForDisplayFormat(DWORD ffFormat, int previousDepth) {
    if (ffFormat & kfDirect565)
        return 16;
    if (ffFormat & kfDirect555)
        return 15;
    if (previousDepth == 0)
        fatalError("Unsupported pixel format");
    return previousDepth;
}

GxDisplay::GxDisplay() {
    readProperties();
}

void GxDisplay::readProperties() {
    m_properties = GXGetDisplayProperties();
    m_depth = depthForDisplayFormat(m_properties.ffFormat, m_depth);
}

Size GxDisplay::getSize() const {
    return {static_cast<int>(m_properties.cxWidth), static_cast<int>(m_properties.cyHeight)};
}

void GxDisplay::lock() {
    if (m_nesting++ == 0)
        m_frame = static_cast<BYTE*>(GXBeginDraw());
}

void GxDisplay::unlock() {
    // Tested before the count drops, so an unlock at count 0 neither ends drawing nor takes the
    // count below zero.
    if (m_nesting == 1) {
        GXEndDraw();
        m_frame = nullptr;
    }
    if (m_nesting > 0)
        --m_nesting;
}

SurfaceDescriptor GxDisplay::describe() const {
    Size size = getSize();
    return {m_frame, size.w, size.h, static_cast<int>(m_properties.cbyPitch),
            static_cast<int>(m_properties.cbxPitch)};
}

void GxDisplay::readSurface(Point, ISurface&) {}
