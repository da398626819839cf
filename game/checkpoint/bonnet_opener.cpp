/*
 * Turns a bonnet between its starting rotation and an opened one. The volume hooks keep
 * isPlayerInside current; OnFrame reads it together with the key and picks the direction from
 * isOpen. Both directions end in Swing, which starts the turning routine. OnStart has to run
 * first, because both target rotations are built from the one it stores.
 */
#include "game/checkpoint/bonnet_opener.hpp"

#include <fmt/format.h>

#include "game/checkpoint/smooth_rotation.hpp"
#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"

namespace game {

BonnetOpener::BonnetOpener() {
    RegisterField("interactKey", &BonnetOpener::interactKey);
    RegisterField("bonnetToOpen", &BonnetOpener::bonnetToOpen);
    RegisterField("openAxis", &BonnetOpener::openAxis);
    RegisterField("openAngle", &BonnetOpener::openAngle);
    RegisterField("audio", &BonnetOpener::audio);
    RegisterField("audioClip", &BonnetOpener::audioClip);
    RegisterField("BonnetTrigger", &BonnetOpener::BonnetTrigger);
}

void BonnetOpener::OnStart() {
    if (auto* bonnet = bonnetToOpen.Get())
        initialRotation = bonnet->GetTransform().LocalRotation();
}

void BonnetOpener::OnFrame() {
    if (!isPlayerInside || !KeyWentDown(*this, interactKey))
        return;
    if (isOpen)
        CloseBonnet();
    else
        OpenBonnet();
}

void BonnetOpener::OnVolumeEnter(platform::Collider& other) {
    NotePlayerEntered(*this, other, isPlayerInside);
}

void BonnetOpener::OnVolumeExit(platform::Collider& other) {
    NotePlayerExited(*this, other, isPlayerInside);
}

void BonnetOpener::OnDisable() {
    ForgetPlayerIfVolumeLeft(*this, isPlayerInside);
}

void BonnetOpener::OpenBonnet() {
    const glm::vec3 axis = HingeAxis(static_cast<int>(openAxis));
    // Measured from the closed pose, not the current one, so repeated openings do not add up: with
    // openAngle 90 the target is 90 degrees from closed every time. Multiplying on the left turns
    // the bonnet about its parent's axis, not its own.
    Swing(glm::angleAxis(glm::radians(openAngle), axis) * initialRotation, "opens");
    isOpen = true;
    PlayOnceOrWarn(*this, audio, audioClip);
}

void BonnetOpener::CloseBonnet() {
    Swing(initialRotation, "closes");
    isOpen = false;
}

void BonnetOpener::Swing(glm::quat target, std::string_view what) {
    if (auto* bonnet = bonnetToOpen.Get())
        LogInfo(fmt::format("Bonnet {} {}", Quoted(*bonnet), what));
    else
        WarnSkipped(*this, "turning the bonnet", "bonnetToOpen");
    StartRoutine(SwingTowards(GetEngine().GetTime(), bonnetToOpen, target, [this] {
        SetActiveOrWarn(*this, BonnetTrigger, false, "BonnetTrigger");
    }));
}

}  // namespace game
