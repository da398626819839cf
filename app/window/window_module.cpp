// The window module's entry point (see app/window_front_end.hpp).

#include <memory>
#include <utility>

#include "app/window/game_window.hpp"
#include "app/window/window_command.hpp"
#include "app/window_front_end.hpp"

namespace app {

namespace {

class GameWindowFrontEnd final : public WindowFrontEnd {
  public:
    explicit GameWindowFrontEnd(const WindowOptions& options)
        : options_(options), window_(options_) {}

    int Run(App& app, bool allowErrors, std::ostream& out, std::ostream& err) override {
        return RunWindow(app, window_, options_, allowErrors, out, err);
    }

  private:
    // Declared before window_, because members are initialised in declaration order and the window
    // is built from this copy.
    WindowOptions options_;
    GameWindow window_;
};

// Only a missing display becomes nullptr; other exceptions from building the window reach the
// caller.
std::unique_ptr<WindowFrontEnd> Open(const WindowOptions& options, std::ostream& err) {
    try {
        return std::make_unique<GameWindowFrontEnd>(options);
    } catch (const NoDisplay&) {
        err << GameWindow::kNoDisplayMessage << std::endl;
        return nullptr;
    }
}

}  // namespace

}  // namespace app

// C linkage keeps the name unmangled, so it can be looked up by kEntry. The static module is built
// on the first call, and every call returns the same address.
extern "C" const app::WindowModule* checkpoint_window_module() {
    static const app::WindowModule module{app::WindowModule::kInterface, CHECKPOINT_BUILD_STAMP,
                                          &app::Open};
    return &module;
}
