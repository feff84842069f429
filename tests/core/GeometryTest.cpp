// Rectangle operations and span clipping.
#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

// Pins the integer arithmetic of rectangles and the clipping of spans. A Rect is a corner with a
// width and a height, and its far edges lie outside: {2, 3, 4, 5} covers columns 2 to 5 and rows 3
// to 7. Spans, in contrast, include both ends.
TEST(Geometry, ContainsExcludesTheColumnAndRowPastTheEdges) {
    Rect r{2, 3, 4, 5};
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_TRUE(r.contains(5, 7));
    EXPECT_FALSE(r.contains(6, 3));
    EXPECT_FALSE(r.contains(2, 8));
    EXPECT_FALSE(r.contains(1, 3));
}

TEST(Geometry, EdgesMoveAndCentre) {
    Rect r{2, 3, 4, 5};
    // The right edge stays at 6, so moving the left one to 4 leaves width 2, and moving it past 6
    // leaves no width.
    r.setLeft(4);
    EXPECT_EQ(r, (Rect{4, 3, 2, 5}));
    r.setLeft(9);
    EXPECT_LE(r.w, 0);
    Rect t{2, 3, 4, 5};
    t.setTop(6);
    EXPECT_EQ(t, (Rect{2, 6, 4, 2}));
    Rect c{0, 0, 5, 7};
    // Halves are rounded down, 5 to 2 and 7 to 3, so centring on 10, 10 puts the corner at 8, 7.
    EXPECT_EQ(c.center(), (Point{2, 3}));
    c.centerOn({10, 10});
    EXPECT_EQ(c, (Rect{8, 7, 5, 7}));
    c.inflate(1, -1);
    EXPECT_EQ(c, (Rect{7, 8, 7, 5}));
}

TEST(Geometry, IntersectAndUnite) {
    Rect a{0, 0, 10, 10};
    a.intersect({5, -2, 10, 4});
    EXPECT_EQ(a, (Rect{5, 0, 5, 2}));
    Rect disjoint{0, 0, 2, 2};
    disjoint.intersect({5, 5, 2, 2});
    EXPECT_TRUE(disjoint.isEmpty());

    Rect empty{0, 0, 0, 9};
    empty.unite({2, 3, 4, 5});
    EXPECT_EQ(empty, (Rect{2, 3, 4, 5}));
    Rect b{2, 3, 4, 5};
    // An empty rectangle adds nothing, otherwise this one would pull the corner to 0, 0.
    b.unite({0, 0, 0, 0});
    EXPECT_EQ(b, (Rect{2, 3, 4, 5}));
    b.unite({10, 1, 1, 1});
    EXPECT_EQ(b, (Rect{2, 1, 9, 7}));
}

TEST(Geometry, SpanClipping) {
    Rect clip{0, 0, 10, 5};
    struct Case {
        int x1, y, x2;
        bool visible;
        int cx1, cx2;
    } cases[] = {
        {-3, 2, 4, true, 0, 4},   {5, 2, 20, true, 5, 9}, {-5, 2, -1, false, 0, 0},
        {10, 2, 12, false, 0, 0}, {2, 5, 3, false, 0, 0}, {2, -1, 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        int x1 = c.x1, x2 = c.x2;
        EXPECT_EQ(clipHorizontalSpan(clip, x1, c.y, x2), c.visible) << c.x1 << "," << c.y;
        // The ends are checked for visible spans only, so callers should not use them after a
        // false.
        if (c.visible) {
            EXPECT_EQ(x1, c.cx1);
            EXPECT_EQ(x2, c.cx2);
        }
    }
    int y1 = -4, y2 = 9;
    EXPECT_TRUE(clipVerticalSpan(clip, 3, y1, y2));
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 4);
    EXPECT_FALSE(clipVerticalSpan(clip, 10, y1, y2));
}
