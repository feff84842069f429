// The map tool: text maps read, castles stamped, and each refusal at its line and column.
#include "tools/ovmap/MapText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "game/randommap/Autotile.h"
#include "tests/support/TempFolder.h"

namespace {

// A 64 x 64 map of water with blocks of symbols drawn in; a block's first character at (x, r).
class TextMap {
public:
    TextMap() : m_lines(64, std::string(64, '~')) {}
    // The block must lie inside the map: rows are not checked, and a piece running past column 63
    // would make its line longer than 64. Returning the map lets several blocks be drawn in one
    // expression, later ones over earlier ones.
    TextMap& draw(int x, int r, const std::vector<std::string>& block) {
        for (size_t i = 0; i < block.size(); ++i)
            m_lines[r + i].replace(x, block[i].size(), block[i]);
        return *this;
    }
    std::string text() const {
        std::string t;
        // Each line takes 65 characters with its line break; the refusal cases cut the text by
        // that number.
        for (const std::string& line : m_lines)
            t += line + "\n";
        return t;
    }

private:
    std::vector<std::string> m_lines;
};

// Grass 10 x 8 at (10, 10): cells x 10..19, r 10..17.
TextMap island() {
    return TextMap().draw(10, 10, std::vector<std::string>(8, std::string(10, '.')));
}

// Lines and columns in the problems count from 1 and the line comes first, so cell (12, 14) is
// reported as "15:13".
std::vector<std::string> problemsOf(const std::string& text) {
    std::vector<std::string> out;
    for (const MapTextProblem& p : readMapText(text).problems)
        out.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.text);
    return out;
}

TEST(MapTextTest, AValidMapIsStampedAndTiles) {
    TextMap map = island();
    // The C lands on (13, 12) and its castle covers x 12..14, r 11..12, with the gate below at
    // (13, 13). The mountains fill one whole 2 x 2 block, and the town stands on the island's east
    // edge, as it needs water beside it.
    map.draw(12, 12, {".C."}).draw(16, 11, {"^^", "^^"}).draw(19, 14, {"t"});
    MapText m = readMapText(map.text());
    ASSERT_TRUE(m.problems.empty()) << m.problems[0].text;
    EXPECT_EQ(tileAt(m.raw, 13, 12), kRawCastle);
    EXPECT_EQ(tileAt(m.raw, 12, 11), kRawCastle);
    // In the raw map the gate is still plain grass; it gets its own kind, 13, only when the map is
    // tiled.
    EXPECT_EQ(tileAt(m.raw, 13, 13), kRawGrass);
    TileGrid tiled = autotile(m.raw);
    EXPECT_EQ(tileAt(tiled, 12, 11), 7);
    EXPECT_EQ(tileAt(tiled, 13, 12), 10);
    EXPECT_EQ(tileAt(tiled, 13, 13), 13);
    EXPECT_EQ(tileAt(tiled, 16, 11), 20);
    EXPECT_EQ(tileAt(tiled, 19, 14), kRawTown);
    // This cell was drawn as water. Tiling changes it because the town lies to its left.
    EXPECT_EQ(tileAt(tiled, 20, 14), 59);
}

TEST(MapTextTest, LinesEndingInCrLfAreRead) {
    std::string text = island().text();
    std::string crlf;
    // Each line now has a carriage return after its 64 symbols. If the reader counted it, every
    // line would be refused as too long.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(readMapText(crlf).problems.empty());
}

struct RefusalCase {
    const char* name;
    std::string text;
    // The complete list in the order reported; an empty one means that the map is accepted.
    std::vector<std::string> problems;
};

TEST(MapTextTest, RefusesWhatTheTilesCannotDraw) {
    const std::string shortLine = island().text().replace(0, 65, std::string(63, '~') + "\n");
    // The castle cases follow from its shape, three cells wide and two high with a gate below. In
    // "C..C" the centres 12 and 15 cover x 11..13 and 14..16, which touch; in "C...C" column 14
    // stays free. One below another, the upper gate at r 12 meets the lower castle's top row at r
    // 13. For narrow water the position named depends on the land: grass beside it is reported at
    // the land cell, but between two towns the water cell itself is.
    const RefusalCase cases[] = {
        {"a one-cell ridge",
         island().draw(12, 14, {"^^^"}).text(),
         {"15:13: mountains not in full 2 x 2 blocks", "15:14: mountains not in full 2 x 2 blocks",
          "15:15: mountains not in full 2 x 2 blocks"}},
        {"forest in an L",
         island().draw(12, 12, {"TT", "T."}).text(),
         {"13:13: forest not in full 2 x 2 blocks", "13:14: forest not in full 2 x 2 blocks",
          "14:13: forest not in full 2 x 2 blocks"}},
        {"an unknown symbol", island().draw(15, 12, {"x"}).text(), {"13:16: unknown symbol 'x'"}},
        {"a short line", shortLine, {"1:64: a line of 63 symbols, not 64"}},
        {"63 lines", island().text().substr(65), {"64:1: 63 lines, not 64"}},
        {"land in the border",
         island().draw(2, 30, {"..."}).text(),
         {"31:3: land in the outer three rows or columns"}},
        {"a castle over water",
         island().draw(18, 12, {".C"}).text(),
         {"12:21: a castle over water", "13:21: a castle over water"}},
        {"a castle over forest",
         island().draw(11, 11, {"TT", "C.", "T."}).text(),
         {"12:12: a castle over forest", "12:13: a castle over forest", "14:12: a castle over forest"}},
        {"castles touching",
         island().draw(12, 12, {"C..C"}).text(),
         {"13:13: a castle touching the castle at line 13, column 16",
          "13:16: a castle touching the castle at line 13, column 13"}},
        {"castles a cell apart", island().draw(12, 12, {"C...C"}).text(), {}},
        {"a castle below another's gate",
         island().draw(12, 11, {"C", ".", ".", "C"}).text(),
         {"12:13: a castle touching the castle at line 15, column 13",
          "15:13: a castle touching the castle at line 12, column 13"}},
        {"a town inland", island().draw(14, 13, {"t"}).text(), {"14:15: a town without water beside it"}},
        {"a gate walled in by mountains",
         island()
             .draw(11, 10, {"^^^^^^^", "^^^^^^^", "^^...^^", "^^.C.^^", "^^^.^^^", "^^^^^^^", "^^^^^^^"})
             .text(),
         {"15:15: a castle gate with no walkable path to the coast"}},
        {"a town on a lake only",
         TextMap()
             .draw(
                 10, 10,
                 {"TTTTTTTTT", "TTTTTTTTT", "TT~~~~.TT", "TT~~~~tTT", "TT~~~~.TT", "TTTTTTTTT", "TTTTTTTTT"})
             .text(),
         {"14:17: a town with no walkable path to the coast"}},
        {"water one cell wide",
         island().draw(14, 10, {"~", "~", "~"}).text(),
         {"11:14: water beside this cell is one cell wide or meets land across a corner: the shore tiles "
          "cannot draw it",
          "12:14: water beside this cell is one cell wide or meets land across a corner: the shore tiles "
          "cannot draw it",
          "13:14: water beside this cell is one cell wide or meets land across a corner: the shore tiles "
          "cannot draw it"}},
        {"water between towns",
         TextMap().draw(10, 10, {"t~t"}).text(),
         {"11:12: water one cell wide between land that cannot give way (towns, castles or patches): the "
          "shore tiles cannot draw it"}},
    };
    // Whole lists are compared, so a problem too many, one missing or another order fails the case
    // too.
    for (const RefusalCase& c : cases)
        EXPECT_EQ(problemsOf(c.text), c.problems) << c.name;
}

// The arguments go through the shell, so callers can add redirections to them.
int runTool(const std::string& args) {
    return WEXITSTATUS(std::system((std::string(OVMAP_TOOL) + " " + args).c_str()));
}

TEST(MapToolTest, WritesTheTiledFileOrRefusesByLineAndColumn) {
    testing_support::TempFolder folder;
    const std::string dir = folder.path().string();
    folder.write("good.txt", island().text());
    // Four mountain cells in a T shape: there are enough for a block, but no 2 x 2 square is full,
    // so each of them is reported.
    folder.write("ridge.txt", island().draw(12, 14, {"^^^"}).draw(13, 15, {"^"}).text());
    EXPECT_EQ(runTool(dir + "/good.txt " + dir + "/good.ovmap"), 0);
    std::string bytes = folder.read("good.ovmap");
    ASSERT_EQ(bytes.size(), 4096u);
    // The file holds row after row, so a cell is at r * 64 + x. The island's corner (10, 10) is
    // grass, the water just above it has become shore, and the far corner of the map is open
    // water.
    EXPECT_EQ(bytes[10 * 64 + 10], 3);
    EXPECT_EQ(bytes[9 * 64 + 10], 1);
    EXPECT_EQ(bytes[0], 0);

    EXPECT_EQ(runTool(dir + "/ridge.txt " + dir + "/ridge.ovmap 2>" + dir + "/err.txt"), 1);
    // A refused map must leave no output file behind.
    EXPECT_FALSE(folder.exists("ridge.ovmap"));
    const std::string file = dir + "/ridge.txt";
    // Each problem begins with the path as it was given on the command line, then line and column.
    EXPECT_EQ(folder.read("err.txt"), file + ":15:13: mountains not in full 2 x 2 blocks\n" + file +
                                          ":15:14: mountains not in full 2 x 2 blocks\n" + file +
                                          ":15:15: mountains not in full 2 x 2 blocks\n" + file +
                                          ":16:14: mountains not in full 2 x 2 blocks\n");
    // Without the output path the command line is incomplete; that gives 2, apart from the 1 of a
    // refused map.
    EXPECT_EQ(runTool(dir + "/good.txt 2>/dev/null"), 2);
}

} // namespace
