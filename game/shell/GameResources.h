// The program's own resources: the name-entry dialog 101 with its control numbers, and icon 101.
#pragma once

#include <vector>

#include "platform/Dialog.h"

constexpr int kNameDialog = 101;
constexpr int kNameEdit = 1000;
constexpr int kNameLabel = 1001;
constexpr int kIconSize = 32;

// Edit 1000 for the name, label 1001 above it (the dialog writes its text), OK and Cancel.
DialogTemplate nameDialogTemplate();
// Pixels 0xAARRGGBB, top row first: a tower with a banner on a hill, on the panels' blue.
std::vector<DWORD> drawAppIcon(int size);

// Registers the dialog and the icon with the system; done before anything uses them, repeatable.
void registerGameResources();
