#pragma once
// The authored scenes, registered with the engine by name, and the scene a play opens first.

#include <string_view>

namespace platform {
class Engine;
}

namespace content {

void RegisterScenes(platform::Engine& engine);

// The scene `checkpoint play` loads first.
std::string_view FirstScene();

}  // namespace content
