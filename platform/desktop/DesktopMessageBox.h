// The desktop's 8-bit message box: MessageBoxA over the platform's message boxes.
#pragma once

#include "platform/MessageBox.h"

// The texts are converted through the code page; returns the button pressed, as MessageBoxW.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
