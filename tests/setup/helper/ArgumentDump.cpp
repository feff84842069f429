// A test helper program: writes each of its arguments on its own line into the file named first.
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::ofstream out(argv[1], std::ios::binary);
    for (int i = 0; i < argc; ++i)
        out << argv[i] << '\n';
    return out ? 7 : 3;
}
