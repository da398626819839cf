/*
 * Lays out the demo's objects and leaves all that happens to the DemoTraffic behaviour on the
 * booth.
 */
#include "content/demo_scene.hpp"

#include "content/demo_traffic.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void BuildDemoScene(platform::Engine& engine) {
    auto& road = engine.CreateObject("Road");
    auto& barrier = engine.CreateObject("Barrier", &road);
    barrier.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 4.0f));
    // Two cones of one name: the console treats their shared path as ambiguous.
    for (float x : {-2.0f, 2.0f}) {
        auto& cone = engine.CreateObject("Cone", &road);
        cone.GetTransform().SetLocalPosition(glm::vec3(x, 0.0f, 6.0f));
    }

    auto& booth = engine.CreateObject("Booth");
    booth.GetTransform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 4.0f));
    auto& traffic = booth.AddBehaviour<DemoTraffic>();
    // These repeat DemoTraffic's own defaults, so the scene keeps three vehicles at 1.5 seconds
    // even if the defaults change.
    traffic.vehicles = 3;
    traffic.interval = 1.5;
}

}  // namespace content
