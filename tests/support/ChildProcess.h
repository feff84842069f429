// Starts a program with arguments (no shell) and collects its exit status and standard output.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int status = -1; // the exit status, or -1 when it did not exit normally
    std::string output;
};

// Starts the program; `whileRunning` is called repeatedly (every few milliseconds) until it ends.
// `environment` entries ("NAME=value") are added to the child's environment.
ChildResult runChild(const std::vector<std::string>& args, void (*whileRunning)() = nullptr,
                     const std::vector<std::string>& environment = {});

} // namespace testing_support
