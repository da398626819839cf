#include "app/window_front_end.hpp"

#include "platform/engine/program_module.hpp"

// Defined when the program links the window library itself; otherwise the module provides it.
extern "C" const app::WindowModule* checkpoint_window_module() __attribute__((weak));

namespace app {

const char* WindowModuleBuild() {
    return CHECKPOINT_BUILD_STAMP;
}

const WindowModule& LoadWindowModule() {
    return platform::OpenProgramModule<WindowModule>(
        &checkpoint_window_module, "no window front end", WindowModuleBuild(),
        [](const WindowModule& module) { return module.open != nullptr; });
}

}  // namespace app
