// Rectangle operations and span clipping.
#include "engine/core/Geometry.h"

#include <algorithm>

// Each side moves by the amount, hence the doubled growth: {10, 10, 4, 4} inflated by 1, 1 is {9,
// 9, 6, 6}. Negative amounts shrink.
void Rect::inflate(int dx, int dy) {
    x -= dx;
    y -= dy;
    w += 2 * dx;
    h += 2 * dy;
}

void Rect::setLeft(int nx) {
    // The width comes first because right() reads the old x: x 2, w 5 ends at 6, so a left edge of
    // 4 gives w 3.
    w = right() - nx + 1;
    x = nx;
}

void Rect::setTop(int ny) {
    h = bottom() - ny + 1;
    y = ny;
}

void Rect::centerOn(Point p) {
    Point c = center();
    x += p.x - c.x;
    y += p.y - c.y;
}

// All four edges are taken before any field changes. Columns 0..3 against 10..12 give x 10 and w 3
// - 10 + 1 = -6, which isEmpty reports.
void Rect::intersect(const Rect& other) {
    int nx = std::max(x, other.x);
    int ny = std::max(y, other.y);
    int r = std::min(right(), other.right());
    int b = std::min(bottom(), other.bottom());
    x = nx;
    y = ny;
    w = r - nx + 1;
    h = b - ny + 1;
}

// Empty rectangles are left out, so their position does not stretch the result.
void Rect::unite(const Rect& other) {
    if (isEmpty()) {
        *this = other;
        return;
    }
    if (other.isEmpty())
        return;
    int nx = std::min(x, other.x);
    int ny = std::min(y, other.y);
    int r = std::max(right(), other.right());
    int b = std::max(bottom(), other.bottom());
    *this = {nx, ny, r - nx + 1, b - ny + 1};
}

bool clipHorizontalSpan(const Rect& rect, int& x1, int y, int& x2) {
    if (y < rect.y || y > rect.bottom() || x2 < rect.x || x1 > rect.right())
        return false;
    // Columns 10..19 cut the span 5..12 to 10..12.
    x1 = std::max(x1, rect.x);
    x2 = std::min(x2, rect.right());
    return true;
}

bool clipVerticalSpan(const Rect& rect, int x, int& y1, int& y2) {
    if (x < rect.x || x > rect.right() || y2 < rect.y || y1 > rect.bottom())
        return false;
    y1 = std::max(y1, rect.y);
    y2 = std::min(y2, rect.bottom());
    return true;
}
