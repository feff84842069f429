// The data files as numbered lines, so that every problem can name the line an editor shows.
#pragma once

#include <vector>

#include "engine/core/ReadBuffer.h"

struct NumberedLine {
    int number = 0;
    NarrowString text;
};

struct NumberedWideLine {
    int number = 0;
    WideString text;
};

// 8-bit text: a line ends at LF, CR LF or a lone CR. Empty lines are left out but counted.
std::vector<NumberedLine> numberedLines(const ReadBuffer& buffer);
// UTF-16 little-endian text from byte `start` on (after the signature): a line ends at LF and every
// CR is dropped, as the game's wide line reader does. Empty lines are left out but counted.
std::vector<NumberedWideLine> numberedWideLines(const ReadBuffer& buffer, std::size_t start);
// Whether the buffer starts with the UTF-16 little-endian byte-order signature.
bool hasUnicodeSignature(const ReadBuffer& buffer);
// The line of configuration text that opens the section `name` ("name {" or "name.key = ..."),
// 0 when none does.
int lineOfSection(const std::vector<NumberedLine>& lines, const NarrowString& name);
// The same among the lines from line number `from` on: a section inside another one.
int lineOfSectionFrom(const std::vector<NumberedLine>& lines, int from, const NarrowString& name);
