/*
 * Watches the enter and exit keys and drives the door through one animator bool. OnFrame decides
 * whether a key press concerns this door, openGate sets the bool, and the CloseLater routine
 * clears it after the wait. openGate is also a registered operation, and called that way it skips
 * the key tests.
 */
#include "game/checkpoint/car_animation.hpp"

#include "game/checkpoint/car_enter_exit.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

constexpr const char* kDoorOpen = "dooropen";

}  // namespace

CarAnimation::CarAnimation() {
    RegisterField("anim", &CarAnimation::anim);
    RegisterField("car", &CarAnimation::car);
    RegisterOperation("openGate", &CarAnimation::openGate);
}

void CarAnimation::OnStart() {
    anim = Object().GetBehaviour<platform::Animator>();
    if (!car)
        car = Object().GetBehaviourInParent<CarEnterExit>();
}

void CarAnimation::OnFrame() {
    const bool enterKey = KeyWentDown(*this, CarEnterExit::kEnterKey);
    const bool exitKey = KeyWentDown(*this, CarEnterExit::kExitKey);
    if (!enterKey && !exitKey)
        return;
    bool opens = false;
    if (const auto* vehicle = car.Get()) {
        // The vehicle may already have acted on the key this frame and changed the flags.
        const auto frame = GetEngine().GetTime().frameCount;
        // Either test is enough. If the vehicle ran first in frame 120 and handled the exit key,
        // insideCar and SeatedByKey() are already false, but KeyExitFrame() is 120 and still opens
        // the door. If this ran first, the flags are still unchanged and answer instead.
        opens = (enterKey && ((CarEnterExit::outsideCar && vehicle->PlayerBeside()) ||
                              vehicle->KeyEnterFrame() == frame)) ||
                (exitKey && ((CarEnterExit::insideCar && vehicle->SeatedByKey()) ||
                             vehicle->KeyExitFrame() == frame));
    } else {
        opens = (enterKey && CarEnterExit::outsideCar) || (exitKey && CarEnterExit::insideCar);
    }
    if (opens)
        openGate();
}

void CarAnimation::openGate() {
    auto* animator = anim.Get();
    if (!animator) {
        WarnSkipped(*this, "opening the door", "anim");
        return;
    }
    animator->SetBool(kDoorOpen, true);
    StartRoutine(CloseLater());
}

platform::Routine CarAnimation::CloseLater() {
    co_await platform::WaitSeconds(kOpenSeconds);
    // Looked up again after the wait, since the animator may have gone in the meantime.
    if (auto* animator = anim.Get())
        animator->SetBool(kDoorOpen, false);
}

}  // namespace game
