// Integer points, sizes and rectangles, and the span clipping that painters use.
#pragma once

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int w = 0;
    int h = 0;

    bool operator==(const Size&) const = default;
};

// Covers the columns x .. x + w - 1 and the rows y .. y + h - 1; w or h of 0 (or less) is empty.
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const Rect&) const = default;

    int right() const { return x + w - 1; }
    int bottom() const { return y + h - 1; }
    bool isEmpty() const { return w <= 0 || h <= 0; }
    bool contains(int px, int py) const { return x <= px && px < x + w && y <= py && py < y + h; }

    void inflate(int dx, int dy);
    // Moves the left (top) edge and keeps the right (bottom) edge where it is.
    void setLeft(int nx);
    void setTop(int ny);
    Point center() const { return {x + w / 2, y + h / 2}; }
    void centerOn(Point p);
    // Disjoint rectangles leave w or h at 0 or less; callers test that.
    void intersect(const Rect& other);
    void unite(const Rect& other);
};

// False when row y is outside the rectangle or the span x1..x2 misses it; otherwise clamps the span.
bool clipHorizontalSpan(const Rect& rect, int& x1, int y, int& x2);
bool clipVerticalSpan(const Rect& rect, int x, int& y1, int& y2);
