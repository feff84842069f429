// Numbered lines of 8-bit and UTF-16 data files.
#include "tools/datacheck/TextLines.h"

std::vector<NumberedLine> numberedLines(const ReadBuffer& buffer) {
    std::vector<NumberedLine> lines;
    NarrowString current;
    int number = 1;
    auto finish = [&] {
        if (!current.empty())
            lines.push_back({number, current});
        current.clear();
        ++number;
    };
    const std::size_t size = buffer.bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        char c = buffer.bytes[i];
        if (c == '\r') {
            // The LF of a CR LF pair is skipped here; otherwise it would end a second line and
            // push the later numbers up by one.
            if (i + 1 < size && buffer.bytes[i + 1] == '\n')
                ++i;
            finish();
        } else if (c == '\n') {
            finish();
        } else {
            current += c;
        }
    }
    // A last line without a line end is still kept; after a final line end current is empty and
    // nothing is added.
    if (!current.empty())
        lines.push_back({number, current});
    return lines;
}

std::vector<NumberedWideLine> numberedWideLines(const ReadBuffer& buffer, std::size_t start) {
    std::vector<NumberedWideLine> lines;
    WideString current;
    int number = 1;
    const std::size_t size = buffer.bytes.size();
    // Bytes are taken in pairs, so an odd byte at the end is left out.
    for (std::size_t i = start; i + 1 < size; i += 2) {
        // Without the inner casts a signed char would spread its sign bit: the bytes E9 00 must
        // give 0x00E9, not 0xFFE9.
        auto unit = static_cast<char16_t>(static_cast<unsigned char>(buffer.bytes[i]) |
                                          static_cast<unsigned char>(buffer.bytes[i + 1]) << 8);
        if (unit == u'\r')
            continue;
        if (unit == u'\n') {
            if (!current.empty())
                lines.push_back({number, current});
            current.clear();
            ++number;
            continue;
        }
        current += unit;
    }
    if (!current.empty())
        lines.push_back({number, current});
    return lines;
}

bool hasUnicodeSignature(const ReadBuffer& buffer) {
    return buffer.bytes.size() >= 2 && static_cast<unsigned char>(buffer.bytes[0]) == 0xFF &&
           static_cast<unsigned char>(buffer.bytes[1]) == 0xFE;
}

// The line that opens the section `name` ("name {" or "name.key = ..."), 0 when none is found.
int lineOfSection(const std::vector<NumberedLine>& lines, const NarrowString& name) {
    for (const NumberedLine& line : lines) {
        size_t start = line.text.find_first_not_of(" \t");
        if (start == NarrowString::npos || line.text.compare(start, name.size(), name) != 0)
            continue;
        // The name must be followed by "{" or ".", with blanks allowed between, so "Terrains2 {"
        // does not open "Terrains": the next character is "2".
        size_t after = line.text.find_first_not_of(" \t", start + name.size());
        if (after != NarrowString::npos && (line.text[after] == '{' || line.text[after] == '.'))
            return line.number;
    }
    return 0;
}

// The kept lines carry their numbers from the whole file, so the result needs no shift by from.
int lineOfSectionFrom(const std::vector<NumberedLine>& lines, int from, const NarrowString& name) {
    std::vector<NumberedLine> rest;
    for (const NumberedLine& line : lines)
        if (line.number >= from)
            rest.push_back(line);
    return lineOfSection(rest, name);
}
