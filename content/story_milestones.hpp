#pragma once
// Binds the gameplay HUD's story milestones (UiManager's report-only operations) to the moments
// of the scene they name: the first and the second suspect taken into the police van, and the
// prisoners handed over at the labour camp. Reaching Vlad's shop and the storage are bound where
// those are built. For the gameplay scene's builder, inside its batch, after the HUD and the
// police van.

namespace platform {
class Engine;
}

namespace content {

void BindStoryMilestones(platform::Engine& engine);

}  // namespace content
