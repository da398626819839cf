// A window module of another build: its entry point answers, with another build's stamp.

#include "app/window_front_end.hpp"

extern "C" const app::WindowModule* checkpoint_window_module() {
    static const app::WindowModule module{app::WindowModule::kInterface, "another build", nullptr};
    return &module;
}
