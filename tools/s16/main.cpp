// s16: converts PNG pictures to the game's S16 sprites and back.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/RleSprite.h"
#include "tools/s16/S16Convert.h"

namespace {

// Converts one picture per run, in the direction the first argument names. Encoding goes from
// readPng through encodeS16 to writeFile, decoding from readFile through decodeS16 to writePng.
// Both write their output last, so a failed read or conversion does not touch the target. The
// status is 0 when written, 1 for a file that cannot be read or written, and 2 for wrong
// arguments.
const char kHelp[] =
    "Usage:\n"
    "  s16 encode [--kind plain|alpha|screen] IN.png OUT.s16\n"
    "  s16 decode IN.s16 OUT.png\n"
    "  s16 --help\n"
    "\n"
    "encode turns a PNG picture, given in landscape as it is seen on the game's screen, into an S16\n"
    "sprite stored in the device's portrait orientation.\n"
    "  plain   every pixel opaque (5-6-5 colours); the PNG's alpha is ignored.\n"
    "  alpha   (the default) alpha below 16 is transparent, 16 to 239 translucent (4-4-4-4 colours),\n"
    "          240 and above opaque.\n"
    "  screen  every pixel is screen-blended onto the background; black (and alpha below 16) is\n"
    "          transparent.\n"
    "decode draws an S16 sprite with the game's own blitters and writes it as an RGBA PNG in landscape:\n"
    "opaque pixels opaque, translucent pixels with their alpha, skipped pixels transparent, screen\n"
    "pixels opaque.\n"
    "\n"
    "The game draws every picture one column right of its position and keeps the screen's left column\n"
    "black, so the last column of full-width (320-pixel) art is not shown: keep borders and detail off it.\n";

// Returns the exit status, so that a caller can end with it in one statement.
int usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Beside the target, so that the rename stays within one folder.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The stream was closed at the end of the block above, which has to happen before the file
    // takes its final name. If the rename fails, the temporary file is removed.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int encode(int argc, char** argv) {
    int kind = kSpriteAlpha;
    // argv[0] is the program and argv[1] the word "encode", so its own arguments start at 2.
    int i = 2;
    // The option is looked for only ahead of the file names; after them it makes the count below
    // wrong and brings up the usage text.
    if (i < argc && std::strcmp(argv[i], "--kind") == 0) {
        if (i + 1 >= argc)
            return usage();
        std::string name = argv[i + 1];
        if (name == "plain")
            kind = kSpritePlain;
        else if (name == "alpha")
            kind = kSpriteAlpha;
        else if (name == "screen")
            kind = kSpriteScreen;
        else
            return usage();
        // Skips the option and its value, so that i stands at the input name with or without them.
        i += 2;
    }
    // Exactly two names must be left: argc is 4 without the option (4 - 2) and 6 with it (6 - 4).
    if (argc - i != 2)
        return usage();
    RgbaImage image;
    std::string error;
    if (!readPng(argv[i], image, error)) {
        std::fprintf(stderr, "s16: %s: %s\n", argv[i], error.c_str());
        return 1;
    }
    if (!writeFile(argv[i + 1], encodeS16(image, kind))) {
        std::fprintf(stderr, "s16: cannot write %s\n", argv[i + 1]);
        return 1;
    }
    return 0;
}

int decode(int argc, char** argv) {
    // The program, "decode", the input and the output; decoding takes no options, as the sprite
    // tells its own kind.
    if (argc != 4)
        return usage();
    std::vector<std::uint8_t> bytes;
    if (!readFile(argv[2], bytes)) {
        std::fprintf(stderr, "s16: cannot read %s\n", argv[2]);
        return 1;
    }
    // There is no result to test: a damaged file ends the program inside this call, with the name
    // passed here in the message.
    RgbaImage image = decodeS16(bytes, argv[2]);
    std::string error;
    if (!writePng(argv[3], image, error)) {
        std::fprintf(stderr, "s16: %s: %s\n", argv[3], error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Asked before the commands, and further arguments after the help option are ignored.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "encode") == 0)
        return encode(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "decode") == 0)
        return decode(argc, argv);
    // Reached with no argument at all or with an unknown command.
    return usage();
}
