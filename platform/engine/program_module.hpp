#pragma once
// Parts of the program built as modules of their own, so that the commands that do not use them
// start without mapping the libraries they need. A module lives in the executable's own folder
// (found through /proc/self/exe, never through a search path), is loaded on first use and stays
// loaded until the process ends: what it made may live that long.

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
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

// The record a module hands out: `linked` when the program links that part itself, else the one
// of the module file `Module::kFileName` (its function `Module::kEntry`). The record must be of
// this program's interface (`Module::kInterface`) and build (`build`, the stamp the caller was
// compiled with) and `complete` (every function it must offer present). Throws ModuleError, its
// text starting with `role` ("no network").
template <class Module>
const Module& OpenProgramModule(const Module* (*linked)(), std::string_view role, const char* build,
                                bool (*complete)(const Module&)) {
    using Entry = const Module* (*)();
    Entry entry = linked;
    if (!entry) {
        try {
            entry = reinterpret_cast<Entry>(LoadProgramModule(Module::kFileName, Module::kEntry));
        } catch (const ModuleError& e) {
            throw ModuleError(std::string(role) + ": " + e.what());
        }
    }
    const Module* module = entry();
    if (!module || module->interfaceVersion != Module::kInterface || !module->build ||
        std::strcmp(module->build, build) != 0 || !complete(*module))
        throw ModuleError(std::string(role) + ": " + Module::kFileName +
                          " is from another build of checkpoint: build both again");
    return *module;
}

}  // namespace platform
