// The lines of map.ini, each written as the game's configuration reader and older files expect them.
#include "game/randommap/MapIniText.h"

#include <cassert>

#include "game/randommap/RandomMapNames.h"

namespace {

// Builds the text in one string that the append helpers share by reference, one continent block
// after another and the hero's start last. A helper may leave its section open for the next step
// to close, so the calls in appendContinent must keep their order. Names and positions meet by
// list index, and the grid's rows are flipped on the way out: r = 0 prints as Y = 63.
int mapY(GridCell c) {
    return 63 - c.r;
}

// Bonus and army entries are named 000 to 009, then 010 upward.
void appendNumberedSpots(NarrowString& text, const std::vector<GridCell>& spots, std::size_t count) {
    // The count is passed apart from the list so that a caller can hold back the last entry; it
    // must not exceed the list's size.
    for (std::size_t j = 0; j < count; ++j) {
        const int number = static_cast<int>(j);
        // A literal zero or two pads the number: 7 becomes 007 and 42 becomes 042, three digits up
        // to 99.
        const char* format = number < 10 ? "\t00%d { X=%d\tY=%d }\n" : "\t0%d { X=%d\tY=%d }\n";
        text += formatString(format, number, spots[j].x, mapY(spots[j]));
    }
}

// Pair j names both town j and castle j, so the two lists must stay in the same order. It closes
// the caller's Bonuses section first and leaves Castles open.
void appendTownsAndCastles(NarrowString& text, int index, bool first, const GrownContinent& continent) {
    const std::span<const TownCastleNames> pairs = randomTownCastlePairs(index);
    assert(pairs.size() >= continent.towns.size());
    text += "    }\n    Towns {\n";
    for (std::size_t j = 0; j < continent.towns.size(); ++j) {
        const GridCell town = continent.towns[j];
        text += formatString("      %s {\n\tX = %d\tY = %d Castle = \"%s\"\n      }\n", pairs[j].town, town.x,
                             mapY(town), pairs[j].castle);
    }
    text += "    }\n    Castles {\n";
    // The king's castle, the last of a first continent's castles, is not one of the sieged ones.
    for (std::size_t j = 0; j < continent.castles.size() - (first ? 1 : 0); ++j) {
        const GridCell castle = continent.castles[j];
        text += formatString("\t %s { X = %d\tY = %d }\n", pairs[j].castle, castle.x, mapY(castle));
    }
}

// Both back() calls need non-empty lists with the teacher's spot and the king's castle placed
// last.
void appendMisc(NarrowString& text, bool first, const GrownContinent& continent) {
    text += "    Signs { @ }\n";
    text += "    Misc { @\n";
    if (first) {
        const GridCell teacher = continent.bonuses.back();
        const GridCell king = continent.castles.back();
        text +=
            formatString("      %s {\n\tType = \"TeachSpells\"\n\tX = %d\tY = %d\n\tCost = 5000\n      }\n",
                         kSpellTeacherId, teacher.x, mapY(teacher));
        text += formatString("      %s {\n\tType = \"KingsCastle\"\tX = %d\tY = %d\n      }\n",
                             kKingsCastleId, king.x, mapY(king));
    }
    text += "    }\n";
}

void appendContinent(NarrowString& text, int index, bool first, const GrownContinent& continent) {
    const char* id = randomContinentId(index);
    text += formatString("  ;************************** %s\n", id);
    text += formatString("  %s {\n", id);
    text += formatString("    Index = %d\n", index);
    text += formatString("    X0 = %d\n", 1);
    text += formatString("    Y0 = %d\n", 1);
    text += formatString("    EnemyIcon = \"Img\\\\Army\\\\Armies.Layer %d\"\n", index + 1);
    // Indices 0 to 3 give A5, A6, B5 and B6.
    text += formatString("    MapIcon = \"Img\\\\Inv\\\\%c%d\"\n", 'A' + index / 2, 5 + index % 2);
    text += "    Bonuses {\n";
    // The teacher's spot ends the first continent's list but is no bonus.
    appendNumberedSpots(text, continent.bonuses, continent.bonuses.size() - (first ? 1 : 0));
    appendTownsAndCastles(text, index, first, continent);
    text += "    }\n    Armies {\n";
    appendNumberedSpots(text, continent.armies, continent.armies.size());
    text += "    }\n";
    appendMisc(text, first, continent);
    text += formatString("  } ; end of %s\n", id);
}

} // namespace

// Row i describes continent i. The hero's start reads entry 0 by position, so the row for which
// isFirst() holds must come first.
NarrowString formatMapIni(std::span<const ContinentRow> rows, const std::vector<GrownContinent>& continents) {
    assert(rows.size() == continents.size() && !continents.empty());
    NarrowString text = "; Modifications of OV.ini\n";
    text += "Maps {\n";
    for (std::size_t i = 0; i < continents.size(); ++i)
        appendContinent(text, static_cast<int>(i), rows[i].isFirst(), continents[i]);
    text += "} ; end of maps definition\n";
    // The hero starts at the first continent's king's gate, one row below the castle's centre.
    const GridCell king = continents[0].castles.back();
    text += formatString("StartHero.X0 = %d\n", king.x);
    // This is mapY one row further down: a centre at r = 20 prints Y = 43 for the castle and 42
    // for the hero.
    text += formatString("StartHero.Y0 = %d\n", 62 - king.r);
    return text;
}
