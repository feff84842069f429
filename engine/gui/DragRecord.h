// DragRecord: the one drag-and-drop record that the screens' stylus recogniser keeps.
#pragma once

#include "engine/core/CountedRef.h"
#include "engine/core/Geometry.h"
#include "engine/gui/Widget.h"

constexpr int kDragIdle = 0;
constexpr int kDragPressed = 1;
constexpr int kDragging = 2;

struct DragRecord {
    Point press;
    Point current;
    // Held, so a widget that leaves its form while pressed or dragged is never called freed.
    CountedRef<Widget> widget;
    int state = kDragIdle;

    void clear() {
        widget.reset();
        state = kDragIdle;
    }
};

// The record shared by all screens.
DragRecord& dragRecord();
