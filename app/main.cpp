// The `checkpoint` executable; everything it does is in app_lib so that tests can drive it.

#include <unistd.h>

#include <iostream>

#include "app/command_line.hpp"

int main(int argc, char** argv) {
    return app::RunCommandLine(argc, argv, std::cin, std::cout, std::cerr,
                               isatty(STDIN_FILENO) != 0);
}
