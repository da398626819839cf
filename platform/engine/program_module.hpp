#pragma once
// Parts of the program built as modules of their own, so that the commands that do not use them
// start without mapping the libraries they need. A module lives in the executable's own folder
// (found through /proc/self/exe, never through a search path), is loaded on first use and stays
// loaded until the process ends: what it made may live that long.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace platform {

// A module that is missing, cannot be loaded, or is not the one this program was built with.
class ModuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The folder of the running executable. Throws ModuleError when the system cannot say.
std::filesystem::path ProgramFolder();

// Loads `fileName` from the program's folder (every symbol it needs bound at once) and returns
// the address of its function `entry`. Throws ModuleError, naming the file and what is wrong.
void* LoadProgramModule(std::string_view fileName, const char* entry);

}  // namespace platform
