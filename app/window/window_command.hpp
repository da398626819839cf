#pragma once
// `checkpoint window`: the game in a window, played with keyboard and mouse or watched with
// --autoplay.

#include <ostream>

#include "app/window/window_options.hpp"

namespace app {

class App;
class GameWindow;

// Runs the game in `window` from the first scene until the window is closed or the game quits.
// With autoplay, prints the play's summary and fails like `play` does (stuck, or engine faults
// without `allowErrors`); every run ends with the frame-time line unless quiet. Returns the exit
// status.
int RunWindow(App& app, GameWindow& window, const WindowOptions& options, bool allowErrors,
              std::ostream& out, std::ostream& err);

}  // namespace app
