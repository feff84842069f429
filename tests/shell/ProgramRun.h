// The built program `orvane` run headless from an input script on a device root, and the size of the
// pictures its "shot" lines save.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/ChildProcess.h"

// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
inline std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G')
        return {0, 0};
    auto be32 = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    return {be32(16), be32(20)};
}

// Runs the program on the device root with the script from the folder `shots`, where its shots land;
// standard error is part of the output.
inline testing_support::ChildResult runProgramScript(const std::filesystem::path& root,
                                                     const std::filesystem::path& script,
                                                     const std::filesystem::path& shots) {
    std::filesystem::remove(root / ".orvane.lock");
    const std::string command = "cd '" + shots.string() + "' && exec '" + ORVANE_PROGRAM + "' --root '" +
                                root.string() + "' --script '" + script.string() + "' 2>&1";
    return testing_support::runChild({"/bin/sh", "-c", command});
}
