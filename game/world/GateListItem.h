// One place of a gate list: the id of the town or castle, which names its button, and its text.
#pragma once

#include "engine/core/Strings.h"

struct GateListItem {
    NarrowString id;
    WideString label;
};
