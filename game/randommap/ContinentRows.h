// The parameter rows of the generated continents: castles, land share, spots and patch shares.
#pragma once

#include <span>

struct ContinentRow {
    int castles = 0; // also the number of towns: one town per castle
    int flag = 0;    // 1 marks the first continent: the king's castle, the spell teacher, the hero's start
    int landPercent = 0; // of the 58 x 58 inner area
    int bonuses = 0;
    int armies = 0;
    int patch2Percent = 0; // of the land, per patch kind
    int patch5Percent = 0;
    int patch4Percent = 0;

    bool isFirst() const { return flag == 1; }
};

// The four built-in rows, in generation order (continent index 0..3).
std::span<const ContinentRow> builtInContinentRows();
