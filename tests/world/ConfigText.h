// Test helper: a configuration text parsed into a new node of its own.
#pragma once

#include "engine/core/ConfigParser.h"

inline CountedRef<Dispatcher> parsedConfig(const NarrowString& text) {
    CountedRef<Dispatcher> node = makeRef<Dispatcher>();
    ReadBuffer buffer = bufferFromText(text);
    parseConfig(node.get(), buffer);
    return node;
}
