// The loaders of a continent's object blocks and the ordered walk over configuration children.
#include "game/world/LocationBlocks.h"

#include <cassert>

namespace {

// Constant-initialised: loaders may be set before any constructor of this library has run.
constinit LocationBlockLoader s_blockLoaders[kLocationBlockCount] = {};
// Shares its index with s_blockLoaders, but setMiscObjectLoader asserts a Misc type, so the slots
// before WarriorsSource stay null here.
constinit MiscObjectLoader s_miscLoaders[kLocationBlockCount] = {};

// Relies on the enum keeping the Misc types last: whatever follows WarriorsSource counts as one.
// Only the asserts call it, so a build with NDEBUG has no use of it.
[[maybe_unused]] bool isMiscType(LocationBlock block) {
    return block >= LocationBlock::WarriorsSource;
}

} // namespace

const char* locationBlockName(LocationBlock block) {
    // The enum value is the index, so the order must match the enum: Castles is 3 and gives
    // "Castles". loadContents looks up children by these names, which ties them to the
    // configuration's spelling.
    static const char* const names[kLocationBlockCount] = {"Signs",
                                                           "BonusDef",
                                                           "Towns",
                                                           "Castles",
                                                           "Armies",
                                                           "Bonuses",
                                                           "Misc.WarriorsSource",
                                                           "Misc.KingsCastle",
                                                           "Misc.TeachSpells"};
    return names[int(block)];
}

void setLocationBlockLoader(LocationBlock block, LocationBlockLoader loader) {
    assert(!isMiscType(block));
    s_blockLoaders[int(block)] = loader;
}

void setMiscObjectLoader(LocationBlock type, MiscObjectLoader loader) {
    assert(isMiscType(type));
    s_miscLoaders[int(type)] = loader;
}

// Null when no loader was set; Location::loadBlock then accepts only a block without children.
LocationBlockLoader locationBlockLoader(LocationBlock block) {
    return s_blockLoaders[int(block)];
}

MiscObjectLoader miscObjectLoader(LocationBlock type) {
    return s_miscLoaders[int(type)];
}

void forEachChild(
    const CountedRef<Dispatcher>& node,
    const std::function<void(const NarrowString& name, const CountedRef<ConfigObject>& child)>& visit) {
    // A null node counts as one without children. A legend given as a plain value reaches
    // Legend::load as null, and its weight, still 0, is what gets reported.
    if (!node)
        return;
    for (const NarrowString& name : node->childNames())
        visit(name, node->findChild(name));
}

void forEachChildNode(
    const CountedRef<Dispatcher>& node,
    const std::function<void(const NarrowString& name, const CountedRef<Dispatcher>& child)>& visit) {
    forEachChild(node, [&](const NarrowString& name, const CountedRef<ConfigObject>& child) {
        // A child that is a plain value has no dispatcher and is passed over without an error.
        if (Dispatcher* childNode = child ? child->asDispatcher() : nullptr)
            visit(name, childNode);
    });
}
