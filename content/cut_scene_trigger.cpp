/*
 * Activates a scene object when a collider with the chosen tag enters, then raises an event.
 */
#include "content/cut_scene_trigger.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace content {

void CutSceneTrigger::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != tagToDetect)
        return;
    auto* scene = cutScene.Get();
    // While the object is still active, further entries neither restart it nor raise onStarted.
    if (!scene || scene->ActiveSelf())
        return;
    LogInfo("Cut scene '" + scene->Path() + "' starts: '" + other.Object().Path() + "' reached '" +
            Object().Path() + "'");
    scene->SetActive(true);
    onStarted.Invoke();
}

}  // namespace content
