// Where dialog controls lie on the picture: dialog units to pixels, list rows, hit tests.
#pragma once

#include "platform/Types.h"

namespace platform {

// Dialogs are laid out on the picture as the user sees it (landscape: the screen's height wide).
constexpr int kDialogUnitX = 6;  // pixels per 4 horizontal dialog units
constexpr int kDialogUnitY = 13; // pixels per 8 vertical dialog units
constexpr int kListRowHeight = 13;

inline int dialogUnitsToX(int units) {
    return units * kDialogUnitX / 4;
}
inline int dialogUnitsToY(int units) {
    return units * kDialogUnitY / 8;
}

int pictureWidth();  // the landscape picture: the screen's height
int pictureHeight(); // the screen's width

// Where a dialog shows on the picture: its place, moved onto the picture where it would stick
// out (a dialog centred on the narrower portrait screen metrics still shows whole).
RECT dialogPlacement(HWND dialog);

// Stylus input on the picture for the innermost dialog; false when no dialog runs.
bool dialogStylus(UINT message, int x, int y);

} // namespace platform

#include <vector>

namespace platform {

struct ImageResource {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels; // 0xAARRGGBB, top row first
};
const ImageResource* bitmapResource(int id);
const ImageResource* iconResource(HICON icon);

// The running modal dialogs, outermost first.
std::vector<HWND> dialogStack();

} // namespace platform
