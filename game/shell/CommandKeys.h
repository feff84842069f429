// The direction commands live with the world's code, where the battle form reaches them too.
#pragma once

#include "game/world/CommandKeys.h"
