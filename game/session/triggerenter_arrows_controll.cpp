/*
 * When an object tagged "Player" enters the volume, switches one scene object off and another on.
 * A reference that is not set is skipped, and nothing here turns the switch back.
 */
#include "game/session/triggerenter_arrows_controll.hpp"

#include "platform/physics/collider.hpp"

namespace game {

triggerenterarrowsControll::triggerenterarrowsControll() {
    RegisterField("ArrowOne", &triggerenterarrowsControll::ArrowOne);
    RegisterField("ArrowTwo", &triggerenterarrowsControll::ArrowTwo);
    RegisterField("HandleTrigger", &triggerenterarrowsControll::HandleTrigger);
}

void triggerenterarrowsControll::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != "Player")
        return;
    if (auto* arrow = ArrowOne.Get())
        arrow->SetActive(false);
    if (auto* handle = HandleTrigger.Get())
        handle->SetActive(true);
}

}  // namespace game
