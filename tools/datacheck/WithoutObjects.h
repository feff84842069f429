// The world's continents read without their objects: what the checks of the data can still look at
// when a new game's reading of the objects stops.
#pragma once

#include "game/world/LocationBlocks.h"

// While it lives, every block of objects (and every "Misc" type) is read without making anything.
class WithoutObjects {
public:
    WithoutObjects();
    ~WithoutObjects();
    WithoutObjects(const WithoutObjects&) = delete;
    WithoutObjects& operator=(const WithoutObjects&) = delete;

private:
    LocationBlockLoader m_blocks[kLocationBlockCount] = {};
    MiscObjectLoader m_misc[kLocationBlockCount] = {};
};

// The world as a new game builds it, or, when that stops, its continents without their objects.
void loadWorldOrItsContinents();
