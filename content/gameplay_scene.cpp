#include "content/gameplay_scene.hpp"

#include "platform/engine/engine.hpp"

namespace content {

void BuildGameplayScene(platform::Engine& engine) {
    engine.CreateObject("Checkpoint");
}

}  // namespace content
