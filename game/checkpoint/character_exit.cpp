/*
 * Polls the keys for one driver and turns the exit key into a sequence: sound, guides, animation
 * trigger, a move to the exit point, and a delayed operation that gives him a body and requests
 * the door closes. The volume hooks keep isPlayerInside, which gates both keys, while isInsideCar
 * decides which key counts. The door's state is read only at the moment of the key press.
 */
#include "game/checkpoint/character_exit.hpp"

#include <fmt/format.h>

#include "game/checkpoint/door_opener.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace game {

CharacterExit::CharacterExit() {
    RegisterField("exitKey", &CharacterExit::exitKey);
    RegisterField("reentryKey", &CharacterExit::reentryKey);
    RegisterField("character", &CharacterExit::character);
    RegisterField("exitPoint", &CharacterExit::exitPoint);
    RegisterField("doorOpener", &CharacterExit::doorOpener);
    RegisterField("audio", &CharacterExit::audio);
    RegisterField("audioClip", &CharacterExit::audioClip);
    RegisterField("NavArrow", &CharacterExit::NavArrow);
    RegisterField("NavArrow2", &CharacterExit::NavArrow2);
    RegisterField("DoorCollider", &CharacterExit::DoorCollider);
    RegisterField("characterArrow", &CharacterExit::characterArrow);
    RegisterOperation("ReturnToCar", &CharacterExit::ReturnToCar);
    RegisterOperation("DoorCloseCar1", &CharacterExit::DoorCloseCar1);
}

void CharacterExit::OnStart() {
    // A driver without an Animator gives no warning here; the reference stays empty and is dealt
    // with at the trigger in ExitCar.
    if (auto* driver = character.Get())
        characterAnimator = driver->GetBehaviour<platform::Animator>();
    else
        WarnSkipped(*this, "taking the driver's animation controller", "character");
    KeepAcrossScenesIfRoot(Object());
}

void CharacterExit::OnFrame() {
    // This branch returns before the exit key is read, so even with both keys bound alike one
    // press cannot order the driver out and hide him in the same frame.
    if (!isInsideCar) {
        if (isPlayerInside && KeyWentDown(*this, reentryKey))
            ReturnToCar();
        return;
    }
    if (!isPlayerInside || !KeyWentDown(*this, exitKey))
        return;
    // Looked up only after the key press, so an unset door warns once per press and not on every
    // frame.
    const DoorOpener* door = doorOpener.Get();
    if (!door) {
        WarnSkipped(*this, "ordering the driver out", "doorOpener");
        return;
    }
    if (door->isOpen)
        ExitCar();
    else
        LogInfo("Car door is closed. Cannot exit.");
}

void CharacterExit::OnVolumeEnter(platform::Collider& other) {
    NotePlayerEntered(*this, other, isPlayerInside);
}

void CharacterExit::OnVolumeExit(platform::Collider& other) {
    NotePlayerExited(*this, other, isPlayerInside);
}

void CharacterExit::OnDisable() {
    ForgetPlayerIfVolumeLeft(*this, isPlayerInside);
}

// An unset driver or exit point costs only the move: the door close is still scheduled and the
// driver still counts as out.
void CharacterExit::ExitCar() {
    PlayOnceOrWarn(*this, audio, audioClip);
    SetActiveOrWarn(*this, NavArrow, false, "NavArrow");
    SetActiveOrWarn(*this, NavArrow2, false, "NavArrow2");
    SetActiveOrWarn(*this, DoorCollider, false, "DoorCollider");
    SetActiveOrWarn(*this, characterArrow, true, "characterArrow");
    FireTriggerOrWarn(*this, characterAnimator, "Exit", "characterAnimator");
    auto* driver = character.Get();
    const auto* point = exitPoint.Get();
    if (driver && point) {
        driver->GetTransform().SetPosition(point->GetTransform().Position());
        LogInfo(fmt::format("Driver {} steps out at {}", Quoted(*driver),
                            platform::ToText(point->GetTransform().Position())));
    } else {
        WarnSkipped(*this, "moving the driver out", driver ? "exitPoint" : "character");
    }
    // The operation is found by name, so this text must match the one registered in the
    // constructor.
    Schedule("DoorCloseCar1", kDoorCloseSeconds);
    // Must be cleared by the time the scheduled operation runs, because DoorCloseCar1 returns at
    // once while the driver counts as inside.
    isInsideCar = false;
}

void CharacterExit::DoorCloseCar1() {
    // As a registered operation this can also be called by name before any exit; a driver still
    // aboard then gets no body and the door is left alone.
    if (isInsideCar)
        return;
    if (auto* driver = character.Get()) {
        auto* body = driver->GetBehaviour<platform::RigidBody>();
        // A body the driver already has is reused, so a repeated call sets the same values again
        // and does not add a second one.
        if (!body)
            body = &driver->AddBehaviour<platform::RigidBody>();
        body->SetMass(kDriverMass);
        body->SetAngularDrag(0.0f);
    } else {
        WarnSkipped(*this, "making the driver a physics body", "character");
    }
    auto& engine = GetEngine();
    // The result needs no null check, since GetInstanceForVehicle makes an opener when it finds
    // none.
    DoorOpener::GetInstanceForVehicle(engine, "vigo-1.1")->CloseDoor();
    DoorOpener::GetInstanceForVehicle(engine, "truker")->CloseDoor();
}

void CharacterExit::ReturnToCar() {
    auto* driver = character.Get();
    if (!driver) {
        WarnSkipped(*this, "sending the driver back", "character");
        return;
    }
    driver->SetActive(false);
    LogInfo(fmt::format("Driver {} is back in the vehicle", Quoted(*driver)));
}

}  // namespace game
