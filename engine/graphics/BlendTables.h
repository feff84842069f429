// The look-up tables of translucent (4-4-4-4) and screen blending onto 5- and 6-bit channels.
#pragma once

#include "platform/Types.h"

struct BlendTables {
    // Position (A x 16 + C) x 32 + d: source nibble C at alpha A over the 5-bit destination d.
    WORD alpha5[16 * 16 * 32];
    // Position (A x 16 + C) x 64 + d over the 6-bit destination d.
    WORD alpha6[16 * 16 * 64];
    // Position s x 32 + d: 5-bit source s screened onto d.
    WORD screen5[32 * 32];
    // Position s x 64 + d.
    WORD screen6[64 * 64];
};

// Built at the first call.
const BlendTables& blendTables();
