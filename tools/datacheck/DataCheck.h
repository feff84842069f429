// The data check: every missing or malformed item of a device root, found in one run.
#pragma once

#include <string>
#include <vector>

struct DataProblem {
    // The device file the problem is in (backslashes, as the game names it).
    std::string file;
    // 1-based; 0 when the problem is not tied to one line.
    int line = 0;
    std::string text;
};

// "file:line: text", or "file: text" without a line.
std::string describeProblem(const DataProblem& problem);

// Loads the device root below `hostRoot` as the game does: the settings file and its typed keys,
// the language file, the fonts, every form under "Forms" and the pictures it names, the standard
// pictures of the widgets, the keyboard file and anim.ini. Nothing is written.
std::vector<DataProblem> checkDeviceRoot(const std::string& hostRoot);

// One form file's lines: unknown widget types and pictures that no resource has; then, when those
// are clean, the form is loaded whole. Used by checkDeviceRoot for every folder under "Forms".
void checkFormFile(const std::string& formName, std::vector<DataProblem>& problems);

// Runs `body`; a fatal error inside it becomes a problem of `file` instead of ending the process.
// True when the body finished.
bool checkStep(const std::string& file, std::vector<DataProblem>& problems, void (*body)(void*),
               void* context);

template <typename F> bool checkStep(const std::string& file, std::vector<DataProblem>& problems, F&& body) {
    return checkStep(
        file, problems, [](void* c) { (*static_cast<F*>(c))(); }, &body);
}
