// fnm: compiles a TrueType font at a given line height into the game's FNM bitmap font.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/fnm/CharacterSet.h"
#include "tools/fnm/FnmWriter.h"
#include "tools/fnm/GlyphRasterizer.h"

namespace {

// Reads the command line and then runs a chain: the set's text becomes codes, the codes and the
// font become cells, and the cells become file bytes that are written out. The stages share one
// error string, and each runs only if the one before it succeeded. Exit status 2 stands for an
// unusable command line, including a character set that does not parse; 1 stands for a failed
// compilation or write.
void printHelp(FILE* out) {
    std::fprintf(out,
                 "Usage: fnm --size PIXELS [--chars SET] IN.ttf OUT.fnm\n"
                 "\n"
                 "Renders the TrueType (or other FreeType-readable) font IN.ttf, hinted for crisp\n"
                 "one-bit glyphs, into the bitmap font OUT.fnm that the game draws its texts with.\n"
                 "\n"
                 "  --size PIXELS  the line height in pixels (1 to %d): every glyph of the set,\n"
                 "                 accents and descenders included, fits this many rows\n"
                 "  --chars SET    the characters to include; characters the font lacks are left\n"
                 "                 out and drawn as blank space by the game. SET is one or more of:\n"
                 "%s"
                 "  --help         this text\n",
                 fnm::kMaxLineHeight, fnm::characterSetHelp());
}

int usage(const char* problem) {
    std::fprintf(stderr, "fnm: %s\n", problem);
    std::fprintf(stderr, "Try 'fnm --help'.\n");
    return 2;
}

bool parseSize(const char* text, int& size) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // The end test refuses trailing text such as "12px". The range is tested on the long, where
    // strtol clamps huge numbers, so the narrowing below cannot wrap. `size` stays untouched on
    // failure.
    if (*text == '\0' || *end != '\0' || value < 1 || value > fnm::kMaxLineHeight)
        return false;
    size = int(value);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // 0 means "not given", which is unambiguous because parseSize accepts nothing below 1.
    int size = 0;
    std::string chars = "cp1252";
    std::string files[2];
    int fileCount = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Help is given as soon as it is reached, so a mistake earlier on the line is reported
            // instead.
            printHelp(stdout);
            return 0;
        }
        if (std::strcmp(arg, "--size") == 0 || std::strcmp(arg, "--chars") == 0) {
            if (i + 1 >= argc)
                return usage((std::string(arg) + " needs a value").c_str());
            const char* value = argv[++i];
            // Only the two exact option names get here, so their third character is enough to tell
            // them apart.
            if (arg[2] == 's' && !parseSize(value, size))
                return usage("the size must be a whole number of pixels from 1 to 255");
            if (arg[2] == 'c')
                chars = value;
            continue;
        }
        // A lone "-" is not an option and is taken as a file name.
        if (arg[0] == '-' && arg[1] != '\0')
            return usage((std::string("unknown option ") + arg).c_str());
        if (fileCount == 2)
            return usage("too many files");
        files[fileCount++] = arg;
    }
    if (size == 0)
        return usage("--size is required");
    if (fileCount != 2)
        return usage("give the input font and the output file");

    std::string error;
    auto codes = fnm::parseCharacterSet(chars, error);
    if (!codes)
        return usage(error.c_str());
    auto font = fnm::compileFont(files[0], size, *codes, error);
    // The order of the test matters: `font` is dereferenced only once it is known to hold a value.
    if (!font || !fnm::writeFile(files[1], fnm::layoutFnm(*font), error)) {
        std::fprintf(stderr, "fnm: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
