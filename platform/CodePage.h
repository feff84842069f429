// Code-page conversion between 8-bit text and UTF-16: one fixed ANSI code page, Windows-1252.
#pragma once

#include "platform/Types.h"

constexpr UINT CP_ACP = 0;

// Converts `count` bytes (-1: up to and including the terminating zero) of `src` into `dst`.
// With `dstUnits` 0 it returns the number of units needed. Returns 0 when `dst` is too small.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int count, char16_t* dst, int dstUnits);

// Converts UTF-16 into Windows-1252; a unit the code page cannot hold becomes `defaultChar`
// (or '?'), and `usedDefault` (when given) tells whether that happened.
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int count, char* dst, int dstBytes,
                        const char* defaultChar, BOOL* usedDefault);
