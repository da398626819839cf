/*
 * Small free functions that behaviours call from their hooks. They hold no state: the presence
 * flag belongs to the caller and is passed by reference, set and cleared by the two volume
 * functions and cleared again on disable. The functions that act on a scene reference resolve it
 * at the moment of use and end in WarnSkipped when nothing is there, so one unset reference costs
 * a caller that step and not the rest of its sequence.
 */
#include "game/checkpoint/vehicle_interaction.hpp"

#include <fmt/format.h>

#include "platform/animation/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"

namespace game {

bool KeyWentDown(const platform::Behaviour& owner, platform::Key key) {
    const auto* input = owner.GetEngine().GetSystem<platform::Input>();
    return input && input->GetKeyDown(key);
}

void NotePlayerEntered(const platform::Behaviour& owner, const platform::Collider& other,
                       bool& isPlayerInside) {
    if (other.Tag() != kPlayerTag)
        return;
    // A plain flag, not a count: a repeated entry leaves it true and logs again.
    isPlayerInside = true;
    owner.LogInfo("Player entered trigger zone.");
}

void NotePlayerExited(const platform::Behaviour& owner, const platform::Collider& other,
                      bool& isPlayerInside) {
    if (other.Tag() != kPlayerTag)
        return;
    isPlayerInside = false;
    owner.LogInfo("Player exited trigger zone.");
}

void ForgetPlayerIfVolumeLeft(const platform::Behaviour& owner, bool& isPlayerInside) {
    if (!owner.Object().ActiveInHierarchy())
        isPlayerInside = false;
}

void WarnSkipped(const platform::Behaviour& owner, std::string_view step, std::string_view field) {
    owner.LogWarning(fmt::format("{} of '{}' skips {}: {} is not set", owner.TypeName(),
                                 owner.Object().Path(), step, field));
}

void SetActiveOrWarn(const platform::Behaviour& owner,
                     const platform::Ref<platform::SceneObject>& object, bool active,
                     std::string_view field) {
    if (auto* target = object.Get()) {
        target->SetActive(active);
        return;
    }
    // The field name serves twice. For an unset "gate" and active false the line ends in "skips
    // deactivating gate: gate is not set".
    WarnSkipped(owner, fmt::format("{} {}", active ? "activating" : "deactivating", field), field);
}

void PlayOnceOrWarn(const platform::Behaviour& owner,
                    const platform::Ref<platform::AudioSource>& audio, const std::string& clip) {
    // The clip is tested before the source, so when both are unset the warning names audioClip
    // alone.
    if (clip.empty()) {
        WarnSkipped(owner, "its sound", "audioClip");
        return;
    }
    auto* source = audio.Get();
    if (!source) {
        WarnSkipped(owner, "its sound", "audio");
        return;
    }
    source->PlayOneShot(clip);
}

void FireTriggerOrWarn(const platform::Behaviour& owner,
                       const platform::Ref<platform::Animator>& animator, std::string_view trigger,
                       std::string_view field) {
    if (auto* target = animator.Get()) {
        target->SetTrigger(trigger);
        return;
    }
    WarnSkipped(owner, fmt::format("the trigger \"{}\"", trigger), field);
}

std::string Quoted(const platform::SceneObject& object) {
    return "'" + object.Path() + "'";
}

}  // namespace game
