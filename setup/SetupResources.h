// The launcher's resources: dialog 101, icon 102 and bitmap 103, with the dialog's control ids.
#pragma once

#include <vector>

#include "platform/Dialog.h"

namespace setup {

constexpr int kSetupDialog = 101;
constexpr int kSetupIcon = 102;
constexpr int kSetupBitmap = 103;
constexpr int kConfigurationList = 1001;

constexpr int kBitmapWidth = 43; // the bitmap control's 29 x 22 dialog units
constexpr int kBitmapHeight = 35;
constexpr int kIconSize = 32;

DialogTemplate setupDialogTemplate();
// Pixels 0xAARRGGBB, top row first: a handheld held sideways, showing a small landscape.
std::vector<DWORD> drawSetupBitmap(int width, int height);

// Registers the three resources with the platform (done before the dialog opens; repeatable).
void registerSetupResources();

} // namespace setup
