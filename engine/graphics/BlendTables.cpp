// Building the blend tables once.
#include "engine/graphics/BlendTables.h"

#include <memory>

namespace {

// Precomputes channel blending so that a blend becomes a table look-up. Both builders widen
// channels to about 8 bits, blend there and shift back to the destination depth; blendTables()
// builds all four tables once and shares them.
void buildAlpha(WORD* table, int levels, int expand, int shift) {
    for (int a = 0; a < 16; ++a) {
        for (int c = 0; c < 16; ++c) {
            for (int d = 0; d < levels; ++d) {
                // Alpha 8, colour 15 over d = 0: 136 * 255 / 255 = 136, and 136 >> 3 stores 17.
                int value = ((a * 17) * (c * 17) + (d * expand) * (255 - a * 17)) / 255;
                table[(a * 16 + c) * levels + d] = static_cast<WORD>(value >> shift);
            }
        }
    }
}

void buildScreen(WORD* table, int levels, int expand, int shift) {
    for (int s = 0; s < levels; ++s) {
        for (int d = 0; d < levels; ++d) {
            // The product term prevents overflow: 31 on 31 gives 248 + 248 - 241 = 255, stored as
            // 31.
            int value = s * expand + d * expand - (s * expand) * (d * expand) / 255;
            table[s * levels + d] = static_cast<WORD>(value >> shift);
        }
    }
}

std::unique_ptr<BlendTables> buildTables() {
    auto tables = std::make_unique<BlendTables>();
    buildAlpha(tables->alpha5, 32, 8, 3);
    buildAlpha(tables->alpha6, 64, 4, 2);
    buildScreen(tables->screen5, 32, 8, 3);
    buildScreen(tables->screen6, 64, 4, 2);
    return tables;
}

} // namespace

const BlendTables& blendTables() {
    static const std::unique_ptr<BlendTables> s_tables = buildTables();
    return *s_tables;
}
