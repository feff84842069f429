// The character sets a font is compiled for: named sets and explicit code ranges.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fnm {

// Parses a comma-separated list of set names ("ascii", "latin1", "cp1252") and code ranges
// ("U+0400-U+04FF", "U+20AC", "0x20-0x7E") into ascending, unique UTF-16 codes. Returns nothing and
// sets `error` when an item is neither; codes beyond the 16-bit range are refused, as the font
// format indexes glyphs by one UTF-16 unit.
std::optional<std::vector<char16_t>> parseCharacterSet(const std::string& spec, std::string& error);

// The text shown by --help for the names above.
const char* characterSetHelp();

} // namespace fnm
