#include "content/scenes.hpp"

#include "content/demo_scene.hpp"
#include "content/packages_scene.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("Packages", BuildPackagesScene);
}

std::string_view FirstScene() {
    return "Demo";
}

}  // namespace content
