/*
 * Compares the tag of each entering collider with tagToDestroy and, on a match, logs the object's
 * path and asks the engine to destroy the object.
 */
#include "game/session/destroy_trigger_obj.hpp"

#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace game {

DestroyTriggerObj::DestroyTriggerObj() {
    RegisterField("tagToDestroy", &DestroyTriggerObj::tagToDestroy);
}

void DestroyTriggerObj::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != tagToDestroy)
        return;
    LogInfo("DestroyTriggerObj: '" + other.Object().Path() + "' (tag \"" + tagToDestroy +
            "\") is removed");
    GetEngine().Destroy(other.Object());
}

}  // namespace game
