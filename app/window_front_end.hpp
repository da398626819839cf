#pragma once
// `checkpoint window`'s front end draws with SDL2, OpenGL and Dear ImGui, which map some forty
// libraries. It is a module of its own, checkpoint_window.so beside the executable, so that every
// other command starts without them; a program that links the window library itself (the
// window's tests) uses that instead. The module's one entry point hands out a WindowModule.

#include <cstdint>
#include <memory>
#include <ostream>

#include "app/window/window_options.hpp"

namespace app {

class App;

// An open window, ready to play in.
class WindowFrontEnd {
  public:
    virtual ~WindowFrontEnd() = default;
    // Plays `app` in the window until it is closed or the game quits (see RunWindow); the exit
    // status.
    virtual int Run(App& app, bool allowErrors, std::ostream& out, std::ostream& err) = 0;
};

struct WindowModule {
    // Bumped whenever this structure or WindowFrontEnd changes.
    static constexpr std::uint32_t kInterface = 1;
    static constexpr const char* kFileName = "checkpoint_window.so";
    static constexpr const char* kEntry = "checkpoint_window_module";

    std::uint32_t interfaceVersion = kInterface;
    // The build tree the module was made in; a module from another build is refused.
    const char* build = "";
    // Opens the window. Without a display, writes why to `err` and returns nullptr; throws
    // std::runtime_error when the display offers no OpenGL 3.3 core context.
    std::unique_ptr<WindowFrontEnd> (*open)(const WindowOptions& options,
                                            std::ostream& err) = nullptr;
};

// The window module: the one linked into this program, or else the one beside the executable,
// loaded on the first call. Throws platform::ModuleError when it is missing, cannot be loaded or
// is not this build's.
const WindowModule& LoadWindowModule();

// The build's own stamp, which the module must carry.
const char* WindowModuleBuild();

}  // namespace app

// The module's entry point.
extern "C" const app::WindowModule* checkpoint_window_module();
