#include "content/scenes.hpp"

#include "content/demo_scene.hpp"
#include "content/inspection_scene.hpp"
#include "content/vehicle_templates.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene(kInspectionScene, BuildInspectionScene);
    RegisterVehicleTemplates(engine);
}

std::string_view FirstScene() {
    return "Demo";
}

}  // namespace content
