#include "content/scenes.hpp"

#include "content/ad_panels.hpp"
#include "content/demo_scene.hpp"
#include "content/traffic_demo_scene.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterScenes(platform::Engine& engine) {
    RegisterAdPanels(engine);
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("TrafficDemo", BuildTrafficDemoScene);
}

std::string_view FirstScene() {
    return "Demo";
}

}  // namespace content
