// StylusEvent: one stylus (or mouse) event in logical screen coordinates.
#pragma once

// Event kinds.
constexpr int kStylusMove = 0;
constexpr int kStylusUp = 1;
constexpr int kStylusDown = 2;

// Modifier bits.
constexpr int kModLeftButton = 1;
constexpr int kModRightButton = 2;
constexpr int kModMiddleButton = 4;
constexpr int kModControl = 8;
constexpr int kModShift = 16;

// Buttons.
constexpr int kButtonNone = 0;
constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;

struct StylusEvent {
    int type = kStylusMove;
    int x = 0;
    int y = 0;
    int modifiers = 0;
    int button = kButtonNone;
};
