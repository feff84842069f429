// VKbdLayer: one named layer of the on-screen keyboard, its keys in centred rows.
#include "engine/gui/VKbdLayer.h"

#include <algorithm>

bool VKbdLayer::handleMessage(GuiMessage& message) {
    return sendGuiMessage(this, parent(), message);
}

void VKbdLayer::addKey(const CountedRef<VKbdKey>& key) {
    // A row is opened only when a key arrives, so repeated or trailing endRow() calls leave no
    // empty rows behind.
    if (m_rows.empty() || m_rowEnded)
        m_rows.emplace_back();
    m_rowEnded = false;
    m_rows.back().push_back(key);
    addChildAtBottom(key);
}

Size VKbdLayer::rowSize(const std::vector<CountedRef<VKbdKey>>& row) {
    Size size;
    for (const CountedRef<VKbdKey>& key : row) {
        Size wanted = key->preferredSize();
        size.w += wanted.w;
        size.h = std::max(size.h, wanted.h);
    }
    return size;
}

Size VKbdLayer::preferredSize() const {
    Size size;
    for (const auto& row : m_rows) {
        Size rowWanted = rowSize(row);
        size.w = std::max(size.w, rowWanted.w);
        size.h += rowWanted.h;
    }
    return size;
}

// Keys get absolute positions, so this must run again whenever the area moves. Height left over
// stays below the last row.
void VKbdLayer::layOut(const Rect& area) {
    setBounds(area);
    int y = area.y;
    for (const auto& row : m_rows) {
        Size size = rowSize(row);
        // A row 60 wide in an area 100 wide starts 20 from the left edge.
        int x = area.x + (area.w - size.w) / 2;
        for (const CountedRef<VKbdKey>& key : row) {
            Size wanted = key->preferredSize();
            key->setBounds({x, y, wanted.w, wanted.h});
            x += wanted.w;
        }
        // The tallest key sets the step to the next row; shorter keys in the row keep their own
        // height and align at the top.
        y += size.h;
    }
}

void VKbdLayer::setMode(const NarrowString& mode) {
    for (const auto& row : m_rows)
        for (const CountedRef<VKbdKey>& key : row)
            key->onModeChange(mode);
}
