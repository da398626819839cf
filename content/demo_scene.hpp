#pragma once
// "Demo": a road with a barrier and two cones, and a booth whose traffic behaviour calls a few
// vehicles and then closes the checkpoint, which ends the run.

namespace platform {
class Engine;
}

namespace content {

void BuildDemoScene(platform::Engine& engine);

}  // namespace content
