// Fuzz input read as configuration text into a new node of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/ConfigParser.h"

inline CountedRef<Dispatcher> parseFuzzConfig(const std::uint8_t* data, std::size_t size) {
    CountedRef<Dispatcher> root = makeRef<Dispatcher>();
    ReadBuffer buffer;
    buffer.bytes.assign(data, data + size);
    parseConfig(root.get(), buffer);
    return root;
}
