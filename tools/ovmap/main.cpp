// ovmap: builds a continent's terrain file from its text map, or says where the tiles cannot draw it.
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "game/randommap/Autotile.h"
#include "tools/ovmap/MapText.h"

namespace {

// Builds a terrain file from a text map, or lists why it cannot. The text goes whole to
// readMapText, and its problems are printed to stderr. Only a grid without problems goes on
// through autotile and terrainFileBytes to the output, so a refused map leaves an existing output
// file as it was.
const char kHelp[] =
    "Usage: ovmap IN.txt OUT.ovmap\n"
    "\n"
    "Reads a continent drawn as 64 lines of 64 symbols, the first line the top row (y = 63), the\n"
    "first column x = 0:\n"
    "  ~ water   . grass   ^ mountains   T forest   % marsh   t town   s signpost\n"
    "  C a castle's centre: its blob covers the three cells of its row and of the row above, its gate\n"
    "    is the cell below; all of them must be grass in the text.\n"
    "Writes the autotiled terrain file of 4096 bytes. Refuses, as IN:LINE:COLUMN: TEXT, every cell the\n"
    "tiles cannot draw: water or patches the clean-ups would change, castles over anything but grass or\n"
    "touching each other, towns without water beside them, land in the outer three rows or columns,\n"
    "gates and towns with no walkable path to the sea.\n"
    "\n"
    "Exit status: 0 when written, 1 when refused, 2 for a usage error.\n";

bool readFile(const std::string& path, std::string& out) {
    // Binary, so that line ends arrive unchanged; readMapText deals with CR LF itself. An empty
    // file reads as success and is then refused for having 0 lines.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Through a temporary file, so that a failed write leaves no half terrain file for the build.
bool writeFile(const std::string& path, const std::array<std::uint8_t, 64 * 64>& bytes) {
    // Beside the target, so that the rename stays within one folder.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Flushing brings a late write error to light before the rename. A file that could not be
        // opened fails here as well.
        if (!out.flush())
            return false;
    }
    // The block above has closed the stream by now, so the renamed file is complete.
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    const std::string in = argv[1];
    std::string text;
    if (!readFile(in, text)) {
        std::fprintf(stderr, "ovmap: cannot read %s\n", in.c_str());
        return 1;
    }
    MapText map = readMapText(text);
    for (const MapTextProblem& p : map.problems)
        std::fprintf(stderr, "%s:%d:%d: %s\n", in.c_str(), p.line, p.column, p.text.c_str());
    // Tested after the loop, so that one run shows the full list.
    if (!map.problems.empty())
        return 1;
    if (!writeFile(argv[2], terrainFileBytes(autotile(map.raw)))) {
        std::fprintf(stderr, "ovmap: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
