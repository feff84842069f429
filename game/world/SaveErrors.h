// The two fatal reports of every reader of saved games: a damaged file and an unknown version.
#pragma once

#include <cstdint>

#include "engine/core/Stream.h"

// "Invalid  format or save corrupted: " followed by the detail ("Expected tag HERO").
[[noreturn]] void failCorruptSave(Stream& stream, const NarrowString& detail);
// "Invalid object version " with the value printed by `format` ("%08X"), ": " and the object name.
[[noreturn]] void failObjectVersion(Stream& stream, const NarrowString& objectName, const char* format,
                                    std::uint32_t value);
