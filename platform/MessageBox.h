// Message boxes: the handheld's MessageBoxW with its styles and answers.
#pragma once

#include "platform/Types.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_TYPEMASK = 0xF;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and returns the button pressed (IDOK, IDRETRY, ...).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);

namespace platform {

// Answers for the next message boxes, taken in order (tests and scripts); when none is queued the
// box is answered with its first button, except in a script run, where it waits for the script's
// answer and takes its cancel button once the script has ended (platform/Headless.h).
void queueMessageBoxAnswer(int answer);
void clearMessageBoxAnswers();

// What the backend shows: the headless one only records; a windowed one draws the box.
using MessageBoxBackend = int (*)(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
void setMessageBoxBackend(MessageBoxBackend backend);

} // namespace platform
