// datacheck: checks a device root as the game would load it and lists every missing or malformed item.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/datacheck/DeviceCheck.h"

namespace {

// Runs checkDeviceRoot on one folder and turns the outcome into an exit status. main answers a
// help request first, refuses any other argument list that is not a single folder, and then hands
// an empty report to the check to be filled. Findings go to stdout and their count to stderr,
// while the summary's counts are printed only when the report stayed empty.
void printHelp(std::FILE* out) {
    std::fprintf(out, "Usage: datacheck DEVICE_ROOT\n"
                      "\n"
                      "Loads the device root (a folder such as build/device) the way the game does:\n"
                      "the settings file Orvane.CFG with its resource folders, packages and typed\n"
                      "settings, the fonts, the language file, the standard pictures, every form\n"
                      "under Forms with every picture it names, the keyboard VKbd\\Std.txt, anim.ini\n"
                      "with its frames and ov.ini with its units (their battle pictures and names).\n"
                      "Every problem is listed as FILE:LINE: TEXT; a line of ov.ini also names the\n"
                      "data/ov part it came from. Warnings mark text that the game reads legally but\n"
                      "rarely as meant; they count as problems, since each has a plain rewrite.\n"
                      "\n"
                      "Exit status: 0 when nothing is wrong, 1 when anything is, 2 for a usage error.\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp(stdout);
        return 0;
    }
    // A leading dash is refused so that a mistyped option is not taken for a folder; a folder
    // named that way can be given as ./-name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "datacheck: give one device root\nTry 'datacheck --help'.\n");
        return 2;
    }
    const std::string root = argv[1];
    DataReport report;
    DeviceCheckSummary s = checkDeviceRoot(root, report);
    report.print(stdout);
    // Flushed before stderr is written, so the findings come ahead of their count when both
    // streams share one output.
    std::fflush(stdout);
    if (!report.empty()) {
        std::fprintf(stderr, "datacheck: %zu problem(s) in %s\n", report.findings().size(), root.c_str());
        return 1;
    }
    std::printf("datacheck: %s is complete: %d form(s), %d picture(s), %d text(s), %d animation(s), "
                "%d keyboard layer(s)\n",
                root.c_str(), s.forms, s.pictures, s.texts, s.animations, s.keyboardLayers);
    return 0;
}
