#pragma once
// The narrative's lines about the scene events of the scene just loaded: the no-internet dialog
// going up and down, night falling and day breaking, and the lamps and the flashlight coming on.

#include <vector>

#include "platform/engine/connection.hpp"

namespace app {

class App;

// Listens to the loaded scene's event behaviours (and the kept connectivity check); the
// connections go with the scene.
void ListenToSceneEvents(App& app, std::vector<platform::Connection>& listeners);

}  // namespace app
