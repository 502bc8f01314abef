// The yardstick of bench/headless_start.sh: a C++ program with nothing but
// its runtime, which runs --frames N empty frames (default 1), writes one
// line as the game's scripted play does, and quits.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    long frames = 1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atol(argv[i + 1]);
    std::string line;
    for (long frame = 1; frame <= frames; ++frame) line = "{\"frame\":" + std::to_string(frame) + "}";
    std::cout << line << '\n';
    return 0;
}
