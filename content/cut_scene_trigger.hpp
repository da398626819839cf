#pragma once
// Starts a cut scene when an object with a given tag enters its trigger volume: what the labour
// camp's transfer point starts when the police van drives in, and what the storage of the third
// day opens when the officer walks in. Scene authoring, not gameplay: it only activates the cut
// scene's object, once per entry, and then raises onStarted (a milestone report, for example).

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {
class Collider;
class SceneObject;
}  // namespace platform

namespace content {

class CutSceneTrigger final : public platform::Behaviour {
  public:
    // Set in the scene.
    std::string tagToDetect;                        // compared exactly
    platform::Ref<platform::SceneObject> cutScene;  // activated on a matching entry
    // Raised after the cut scene was activated.
    platform::BoundEvent<> onStarted;

    // Main thread, after the physics step that found the entry. Logs the start of the cut scene.
    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace content
