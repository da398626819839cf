#pragma once
// "GameplayFinal 1": the checkpoint where the days are played. For now a stand-in that only
// marks the place the main menu leads to.

namespace platform {
class Engine;
}

namespace content {

void BuildGameplayScene(platform::Engine& engine);

}  // namespace content
