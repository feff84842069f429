// A unit source: where units come from, with the colour and dwelling terrain of its units.
#pragma once

#include <cstdint>

#include "game/world/ParamSource.h"

class UnitSource : public ParamSource {
public:
    NarrowString id;
    // ARGB; the alpha byte is always 0xFF.
    std::uint32_t color = 0xFF000000;
    // The terrain kind painted under a dwelling of this source's units; -1 for none.
    int terr = -1;

    // "Unit Source: " followed by the id.
    void name(NarrowString& out) const override;
    // Reads the source from its node below "Army.Sources": "Color" a quoted hexadecimal text
    // ("FF80C040"), "Terr" an optional int.
    void load(const NarrowString& childName, const CountedRef<Dispatcher>& node);
};

// The colour text read as scanf's "%X" reads it (blanks, a sign and "0x" allowed, stopping at the
// first other character); false when it holds no hexadecimal digit.
bool parseHexColor(const NarrowString& text, std::uint32_t& out);
