// datacheck: checks a device root and lists every problem; exits 1 when there is any.
#include <cstdio>
#include <cstring>

#include "tools/datacheck/DataCheck.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "Usage: datacheck DEVICE_ROOT\n"
                     "Loads the game's data below DEVICE_ROOT the way the game does (settings, language,\n"
                     "fonts, forms and their pictures, standard pictures, keyboard, anim.ini) and lists\n"
                     "every missing or malformed item as file:line: problem. Exit status 1 on any.\n");
        return argc == 2 ? 0 : 2;
    }
    std::vector<DataProblem> problems = checkDeviceRoot(argv[1]);
    for (const DataProblem& problem : problems)
        std::printf("%s\n", describeProblem(problem).c_str());
    if (problems.empty()) {
        std::printf("datacheck: %s is complete\n", argv[1]);
        return 0;
    }
    std::printf("datacheck: %zu problem(s) in %s\n", problems.size(), argv[1]);
    return 1;
}
