// Narrow (8-bit) and wide (UTF-16) strings, their conversions, and bounded printf formatting.
#pragma once

#include <cstdarg>
#include <string>

// Identifiers, configuration keys and values, paths and file names.
using NarrowString = std::string;
// Every text the player sees.
using WideString = std::u16string;

// Through the system's ANSI code page; the result ends at the first zero of the converted text.
WideString toWide(const NarrowString& s);
// A negative count reads up to the terminating zero byte; a null pointer is the empty string.
WideString narrowCharsToWide(const char* s, int count);
NarrowString toNarrow(const WideString& s);
WideString wideFromChars(const char16_t* s);
NarrowString wideCharsToNarrow(const char16_t* s, int count);

constexpr int kFormatBufferSize = 4096;

// printf-style formatting; output longer than 4095 characters is cut there.
NarrowString formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
NarrowString formatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
