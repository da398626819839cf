#include "platform/engine/program_module.hpp"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace platform {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty())
        throw ModuleError(
            "the program's own folder cannot be found (/proc/self/exe: " + error.message() + ")");
    return program.parent_path();
}

void* LoadProgramModule(std::string_view fileName, const char* entry) {
    const auto path = ProgramFolder() / fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw ModuleError(path.string() + " is missing (it is built beside the executable)");
    // RTLD_NOW: a symbol the module needs and this program lacks fails here, with its name,
    // instead of in the middle of a run.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw ModuleError(path.string() + " cannot be loaded: " + (why ? why : "no reason given"));
    }
    dlerror();
    void* address = dlsym(handle, entry);
    if (!address)
        throw ModuleError(path.string() + " is not a module of this program (it has no " +
                          std::string(entry) + ")");
    return address;
}

}  // namespace platform
