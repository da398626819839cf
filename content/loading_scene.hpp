#pragma once
// "Loading": a loading screen between the splash and the main menu.

namespace platform {
class Engine;
}

namespace content {

void BuildLoadingScene(platform::Engine& engine);

}  // namespace content
