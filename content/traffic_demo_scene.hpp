#pragma once
// "TrafficDemo": the road through the checkpoint with its barrier and booth, and the traffic
// beyond the queue driving its routes, watched into the log. Needs the engine's PhysicsWorld.

namespace platform {
class Engine;
}

namespace content {

void BuildTrafficDemoScene(platform::Engine& engine);

}  // namespace content
