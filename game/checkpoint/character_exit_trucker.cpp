/*
 * Switches a driver between riding as a child of the truck and standing free in the scene, with
 * isInsideCar saying which. OnFrame picks the key by that flag; ExitCar detaches him and
 * ReturnToCar attaches him again, and each fires a trigger on the animator that OnStart took.
 * OnStart also settles the registration when another trucker of the same engine exists.
 */
#include "game/checkpoint/character_exit_trucker.hpp"

#include <fmt/format.h>

#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/animation/animator.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"

namespace game {

CharacterExitTrucker::CharacterExitTrucker() {
    RegisterField("exitKey", &CharacterExitTrucker::exitKey);
    RegisterField("reentryKey", &CharacterExitTrucker::reentryKey);
    RegisterField("character", &CharacterExitTrucker::character);
    RegisterField("exitPoint", &CharacterExitTrucker::exitPoint);
    RegisterField("drivingSeat", &CharacterExitTrucker::drivingSeat);
    RegisterOperation("ReturnToCar", &CharacterExitTrucker::ReturnToCar);
}

void CharacterExitTrucker::OnStart() {
    auto& engine = GetEngine();
    CharacterExitTrucker* earlier = instance.Get();
    // A registration left over from another engine (tests make several) is no trucker here.
    if (earlier && &earlier->GetEngine() != &engine)
        earlier = nullptr;
    if (earlier)
        engine.Destroy(*earlier);
    else
        instance = this;
    KeepAcrossScenesIfRoot(Object());
    // The truck is the object this behaviour sits on; ReturnToCar uses it as the driver's parent.
    carTransform = &Object();
    // Taken once, so giving `character` another driver later would leave the triggers going to the
    // first driver's animator.
    if (auto* driver = character.Get())
        characterAnimator = driver->GetBehaviour<platform::Animator>();
    else
        WarnSkipped(*this, "taking the driver's animation controller", "character");
}

void CharacterExitTrucker::OnFrame() {
    if (!isPlayerInside)
        return;
    if (!isInsideCar) {
        if (KeyWentDown(*this, reentryKey))
            ReturnToCar();
    } else if (KeyWentDown(*this, exitKey)) {
        ExitCar();
    }
}

void CharacterExitTrucker::OnVolumeEnter(platform::Collider& other) {
    NotePlayerEntered(*this, other, isPlayerInside);
}

void CharacterExitTrucker::OnVolumeExit(platform::Collider& other) {
    NotePlayerExited(*this, other, isPlayerInside);
}

void CharacterExitTrucker::OnDisable() {
    ForgetPlayerIfVolumeLeft(*this, isPlayerInside);
}

void CharacterExitTrucker::ExitCar() {
    FireTriggerOrWarn(*this, characterAnimator, "Exit", "characterAnimator");
    auto* driver = character.Get();
    if (!driver) {
        WarnSkipped(*this, "moving the driver out", "character");
    } else {
        // A missing exit point costs only the move: the driver is still detached and counts as
        // out, and the log gives the place where he really stands.
        if (const auto* point = exitPoint.Get())
            driver->GetTransform().SetPosition(point->GetTransform().Position());
        else
            WarnSkipped(*this, "moving the driver out", "exitPoint");
        LogInfo(fmt::format("Driver {} steps out at {}", Quoted(*driver),
                            platform::ToText(driver->GetTransform().Position())));
        // Detaching with the world pose kept leaves him at the exit point just set. If he stayed a
        // child of the truck, he would be carried along when it drives off.
        driver->GetTransform().SetParent(nullptr, true);
    }
    isInsideCar = false;
}

void CharacterExitTrucker::ReturnToCar() {
    if (auto* driver = character.Get()) {
        auto& pose = driver->GetTransform();
        if (auto* car = carTransform.Get()) {
            // The call fails when the truck sits below the driver in the hierarchy, as the two
            // would then form a loop.
            if (!pose.SetParent(&car->GetTransform(), true))
                LogWarning(fmt::format("{} of '{}' cannot seat {}: the truck is inside the driver",
                                       TypeName(), Object().Path(), Quoted(*driver)));
        } else {
            WarnSkipped(*this, "putting the driver back into the truck", "carTransform");
        }
        if (const auto* seat = drivingSeat.Get()) {
            // Replaces the world pose kept by SetParent. The seat's local values are copied
            // unchanged, so they fit only when the seat is a direct child of the truck: a seat at
            // local (0, 1, 2) puts the driver at (0, 1, 2) in the truck's space.
            pose.SetLocalPosition(seat->GetTransform().LocalPosition());
            pose.SetLocalRotation(seat->GetTransform().LocalRotation());
        } else {
            WarnSkipped(*this, "seating the driver", "drivingSeat");
        }
        LogInfo(fmt::format("Driver {} sits back in the driving seat", Quoted(*driver)));
    } else {
        WarnSkipped(*this, "putting the driver back into the truck", "character");
    }
    // Reached even after the warnings above, so the driver counts as inside again and the exit key
    // works on the next press.
    FireTriggerOrWarn(*this, characterAnimator, "Driving", "characterAnimator");
    isInsideCar = true;
}

}  // namespace game
