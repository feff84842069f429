// Fuzz input read as configuration text into a new node of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"

inline CountedRef<Dispatcher> parseFuzzConfig(const std::uint8_t* data, std::size_t size) {
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    ReadBuffer buffer;
    buffer.bytes.assign(data, data + size);
    parseConfig(root.get(), buffer);
    return root;
}

// A new game root: the target's own `base` text, then the fuzz input over it (blocks reopen, so the
// input may add to the base or replace it).
inline RootDispatcher& parseFuzzRoot(const char* base, const std::uint8_t* data, std::size_t size) {
    RootDispatcher& root = createRootDispatcher();
    ReadBuffer baseText = bufferFromText(base);
    parseConfig(&root, baseText);
    ReadBuffer buffer;
    buffer.bytes.assign(data, data + size);
    parseConfig(&root, buffer);
    return root;
}
