#include "app/window_front_end.hpp"

#include <cstring>
#include <string>

#include "platform/engine/program_module.hpp"

// Defined when the program links the window library itself; otherwise the module provides it.
extern "C" const app::WindowModule* checkpoint_window_module() __attribute__((weak));

namespace app {

const char* WindowModuleBuild() {
    return CHECKPOINT_BUILD_STAMP;
}

const WindowModule& LoadWindowModule() {
    using Entry = const WindowModule* (*)();
    Entry entry = &checkpoint_window_module;
    if (!entry)
        try {
            entry = reinterpret_cast<Entry>(
                platform::LoadProgramModule(WindowModule::kFileName, WindowModule::kEntry));
        } catch (const platform::ModuleError& e) {
            throw platform::ModuleError(std::string("no window front end: ") + e.what());
        }
    const WindowModule* module = entry();
    if (!module || module->interfaceVersion != WindowModule::kInterface || !module->build ||
        std::strcmp(module->build, WindowModuleBuild()) != 0 || !module->open)
        throw platform::ModuleError(std::string("no window front end: ") + WindowModule::kFileName +
                                    " is from another build of checkpoint: build both again");
    return *module;
}

}  // namespace app
