#include "content/scenes.hpp"

#include "content/ad_resources.hpp"
#include "content/demo_scene.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    RegisterAdResources(engine);
    engine.RegisterScene("Demo", BuildDemoScene);
}

std::string_view FirstScene() {
    return "Demo";
}

}  // namespace content
