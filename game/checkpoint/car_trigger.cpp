/*
 * Turns the player's entering and leaving of a volume into the enter prompt and the two flags that
 * the enter key depends on. The hooks filter by tag and all go through SetBeside, so prompt and
 * flags change together.
 */
#include "game/checkpoint/car_trigger.hpp"

#include "game/checkpoint/car_enter_exit.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace game {

CarTrigger::CarTrigger() {
    RegisterField("EnterText", &CarTrigger::EnterText);
    RegisterField("EnterButton", &CarTrigger::EnterButton);
    RegisterField("car", &CarTrigger::car);
}

void CarTrigger::OnStart() {
    if (!car)
        car = Object().GetBehaviourInParent<CarEnterExit>();
    if (!car)
        LogWarning("CarTrigger of " + Quoted(Object()) +
                   ": no CarEnterExit on its object or above it; the enter key gets no one in");
}

void CarTrigger::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() == kPlayerTag)
        SetBeside(true);
}

void CarTrigger::OnVolumeExit(platform::Collider& other) {
    if (other.Tag() == kPlayerTag)
        SetBeside(false);
}

void CarTrigger::OnDisable() {
    // Without the playerInside_ test, switching off an empty trigger would clear the shared
    // outsideCar while the player stands beside another vehicle.
    if (playerInside_ && !Object().ActiveInHierarchy())
        SetBeside(false);
}

void CarTrigger::SetBeside(bool beside) {
    playerInside_ = beside;
    SetActiveOrWarn(*this, EnterText, beside, "EnterText");
    SetActiveOrWarn(*this, EnterButton, beside, "EnterButton");
    // Shared by all vehicles, so the last trigger to report wins; the vehicle's own flag below
    // tells which one is meant.
    CarEnterExit::outsideCar = beside;
    if (auto* vehicle = car.Get())
        vehicle->SetPlayerBeside(beside);
}

}  // namespace game
