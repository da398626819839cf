/*
 * Lays out a bare road, barrier and booth, loads the traffic routes, builds the traffic with its
 * default settings and adds the watcher. If the routes cannot be loaded, the scene still stands,
 * without traffic.
 */
#include "content/traffic_demo_scene.hpp"

#include "content/traffic_routes.hpp"
#include "content/traffic_watch.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void BuildTrafficDemoScene(platform::Engine& engine) {
    auto& road = engine.CreateObject("Road");
    auto& barrier = engine.CreateObject("Barrier", &road);
    barrier.GetTransform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 4.0f));
    auto& booth = engine.CreateObject("Booth");
    booth.GetTransform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 4.0f));

    if (const auto routes = LoadTrafficRoutes(engine))
        BuildTrafficRoutes(engine, *routes);
    engine.CreateObject("TrafficWatch").AddBehaviour<TrafficWatch>();
}

}  // namespace content
