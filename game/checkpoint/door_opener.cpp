/*
 * Toggles a hinged door on a key press and offers the same opening and closing as operations. Each
 * request works out a complete target from the closed pose taken in OnStart, sets isOpen at once
 * and leaves the turning to a routine. A static reference also holds one shared opener, which
 * GetInstanceForVehicle finds or makes for callers that have none of their own.
 */
#include "game/checkpoint/door_opener.hpp"

#include <string>

#include <fmt/format.h>

#include "game/checkpoint/smooth_rotation.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace game {

DoorOpener::DoorOpener() {
    RegisterField("interactKey", &DoorOpener::interactKey);
    RegisterField("doorToOpen", &DoorOpener::doorToOpen);
    RegisterField("openAxis", &DoorOpener::openAxis);
    RegisterField("openAngle", &DoorOpener::openAngle);
    RegisterField("audio", &DoorOpener::audio);
    RegisterField("audioClip", &DoorOpener::audioClip);
    RegisterField("NavGUI", &DoorOpener::NavGUI);
    RegisterField("NavGUIClose", &DoorOpener::NavGUIClose);
    RegisterField("isOpen", &DoorOpener::isOpen);
    RegisterOperation("OpenDoor", &DoorOpener::OpenDoor);
    RegisterOperation("CloseDoor", &DoorOpener::CloseDoor);
}

void DoorOpener::OnStart() {
    // No warning for an unset door, which is the normal state of an opener made by
    // GetInstanceForVehicle; the closed pose then stays the identity.
    if (auto* door = doorToOpen.Get())
        initialRotation = door->GetTransform().LocalRotation();
}

void DoorOpener::OnFrame() {
    if (!isPlayerInside || !KeyWentDown(*this, interactKey))
        return;
    if (isOpen) {
        CloseDoor();
        SetActiveOrWarn(*this, NavGUI, false, "NavGUI");
    } else {
        OpenDoor();
        SetActiveOrWarn(*this, NavGUI, true, "NavGUI");
    }
    SetActiveOrWarn(*this, NavGUIClose, false, "NavGUIClose");
}

void DoorOpener::OnVolumeEnter(platform::Collider& other) {
    NotePlayerEntered(*this, other, isPlayerInside);
}

void DoorOpener::OnVolumeExit(platform::Collider& other) {
    NotePlayerExited(*this, other, isPlayerInside);
}

void DoorOpener::OnDisable() {
    ForgetPlayerIfVolumeLeft(*this, isPlayerInside);
}

void DoorOpener::OpenDoor() {
    // The enum's number is passed on as the axis index, so the values of DoorAxis must stay in
    // step with HingeAxis.
    const glm::vec3 axis = HingeAxis(static_cast<int>(openAxis));
    // Multiplying on the left turns the door about an axis of its parent's space; the other order
    // would use the door's own axis. A door closed at 30 degrees about y with an openAngle of 90
    // gets a target of 120, and a second call gives 120 again.
    Swing(glm::angleAxis(glm::radians(openAngle), axis) * initialRotation, "opens");
    isOpen = true;
    PlayOnceOrWarn(*this, audio, audioClip);
}

void DoorOpener::CloseDoor() {
    Swing(initialRotation, "closes");
    isOpen = false;
}

void DoorOpener::Swing(glm::quat target, std::string_view what) {
    if (auto* door = doorToOpen.Get())
        LogInfo(fmt::format("Door {} {}", Quoted(*door), what));
    else
        WarnSkipped(*this, "turning the door", "doorToOpen");
    // The shared opener may belong to a vehicle that has left: an inactive door cannot run its
    // swing, so it ends at once where the swing would have, out of sight, and stays consistent
    // with isOpen when the vehicle comes back.
    if (!Object().ActiveInHierarchy()) {
        if (auto* door = doorToOpen.Get())
            door->GetTransform().SetLocalRotation(target);
        return;
    }
    StartRoutine(SwingTowards(GetEngine().GetTime(), doorToOpen, target));
}

DoorOpener* DoorOpener::GetInstanceForVehicle(platform::Engine& engine,
                                              std::string_view vehicleName) {
    DoorOpener* shared = instance.Get();
    // A registration left over from another engine (tests make several) is no instance here.
    if (shared && &shared->GetEngine() != &engine)
        shared = nullptr;
    // The name matters only when an object has to be made: if the first call passes "vigo-1.1" and
    // no opener exists, "DoorOpener_vigo-1.1" is created, and a later call with "truker" returns
    // that same opener.
    if (shared)
        return shared;
    shared = engine.FindBehaviour<DoorOpener>();
    if (!shared) {
        auto& object = engine.CreateObject("DoorOpener_" + std::string(vehicleName));
        shared = &object.AddBehaviour<DoorOpener>();
    }
    // Found and newly made openers are both registered, so the next call skips the search. Once
    // the registered one is destroyed the reference reads as empty, and the search runs again.
    instance = shared;
    KeepAcrossScenesIfRoot(shared->Object());
    return shared;
}

}  // namespace game
