/*
 * Eases a door between a closed and an open rotation. The volume hooks only choose the target and
 * flip isOpen, while OnFrame does the turning from wherever the door stands, so a reversal halfway
 * needs no extra handling.
 */
#include "game/checkpoint/door_controller.hpp"

#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"

namespace game {

namespace {

// Normalised linear interpolation the short way round; `t` clamped to [0, 1].
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    t = platform::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one keeps the blend on the
    // shorter arc.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    const glm::quat mixed = from * (1.0f - t) + to * t;
    const float length = glm::length(mixed);
    return length > 1e-6f ? mixed / length : to;
}

}  // namespace

DoorController::DoorController() {
    RegisterField("doorTransform", &DoorController::doorTransform);
    RegisterField("openSpeed", &DoorController::openSpeed);
    RegisterField("openAngle", &DoorController::openAngle);
}

void DoorController::OnStart() {
    if (auto* door = doorTransform.Get()) {
        initialRotation = door->GetTransform().Rotation();
        targetRotation = initialRotation;
    } else {
        WarnSkipped(*this, "taking the closed pose", "doorTransform");
    }
}

void DoorController::OnFrame() {
    auto* door = doorTransform.Get();
    if (!door)
        return;
    auto& pose = door->GetTransform();
    // A fraction of what remains, so the door slows as it nears the target: at speed 2 and a frame
    // of 0.02 s it covers 4 percent of the rest, and a frame of 0.5 s or longer finishes the turn.
    const auto step = static_cast<float>(GetEngine().GetTime().deltaTime) * openSpeed;
    pose.SetRotation(Nlerp(pose.Rotation(), targetRotation, step));
}

void DoorController::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != kUsableTag || isOpen)
        return;
    isOpen = true;
    // Built from the closed pose and not the current one, so repeated openings do not add up.
    targetRotation = initialRotation * glm::angleAxis(glm::radians(openAngle), platform::kUp);
}

void DoorController::OnVolumeExit(platform::Collider& other) {
    if (other.Tag() != kUsableTag || !isOpen)
        return;
    isOpen = false;
    targetRotation = initialRotation;
}

}  // namespace game
