// The configuration language: text into a Dispatcher tree (merging over what is there) and back.
#pragma once

#include "engine/core/Dispatcher.h"
#include "engine/core/ReadBuffer.h"

// Parses the whole buffer into `node`. A text parsed into a tree that already holds values is
// merged over it: assignments overwrite (an existing value keeps its type), blocks reopen, the
// at-sign empties the current block. Bad syntax is fatal ("Sintax error in line: %s"). The node
// must be held by a counted reference or be static: the parser holds it while it works, and an
// unheld node would be freed at the end (refused with a fatal error).
void parseConfig(Dispatcher* node, ReadBuffer& buffer);

// A new value of the type its text shows: quoted String, int, float, else the text as a String.
CountedRef<ConfigValue> parseValue(const NarrowString& token);

// The tree as configuration text: one assignment a line, blocks for nodes, children in their
// order. Parsing the text into an empty node builds an equal tree (names must be identifiers).
NarrowString writeConfig(const Dispatcher& node);
