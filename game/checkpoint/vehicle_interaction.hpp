#pragma once
// What the behaviours on vehicles and their occupants share: the player's presence in a
// behaviour's own trigger volume, key presses, and the steps on scene references that are skipped
// with a warning when the reference is unset or its target was unloaded.
//
// Every function here runs on the main thread, from the calling behaviour's hooks.

#include <string>
#include <string_view>

#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class Animator;
class AudioSource;
class Behaviour;
class Collider;
class SceneObject;
}  // namespace platform

namespace game {

// The tag that marks the player; compared exactly.
inline constexpr std::string_view kPlayerTag = "Player";

// True only in the frame in which `key` went down. Without an Input system no key ever does.
bool KeyWentDown(const platform::Behaviour& owner, platform::Key key);

// Volume hooks: an object tagged "Player" entering sets `isPlayerInside` and logs "Player entered
// trigger zone."; leaving clears it and logs "Player exited trigger zone.". Others are ignored.
void NotePlayerEntered(const platform::Behaviour& owner, const platform::Collider& other,
                       bool& isPlayerInside);
void NotePlayerExited(const platform::Behaviour& owner, const platform::Collider& other,
                      bool& isPlayerInside);
// From OnDisable: a deactivated object leaves the physics world, and the exit of a volume pair is
// only told to the side that is still active; forget the player so a stale "inside" does not
// outlive the volume. (Disabling only the behaviour keeps its volume, and its flag.)
void ForgetPlayerIfVolumeLeft(const platform::Behaviour& owner, bool& isPlayerInside);

// Logs "<Type> of '<path>' skips <step>: <field> is not set".
void WarnSkipped(const platform::Behaviour& owner, std::string_view step, std::string_view field);

// (De)activates `object`, or warns that the step was skipped.
void SetActiveOrWarn(const platform::Behaviour& owner,
                     const platform::Ref<platform::SceneObject>& object, bool active,
                     std::string_view field);
// Plays `clip` once on `audio`, or warns when either is unset.
void PlayOnceOrWarn(const platform::Behaviour& owner,
                    const platform::Ref<platform::AudioSource>& audio, const std::string& clip);
// Fires `trigger` on `animator`, or warns when it is unset.
void FireTriggerOrWarn(const platform::Behaviour& owner,
                       const platform::Ref<platform::Animator>& animator, std::string_view trigger,
                       std::string_view field);

// "'Car/Driver'" for an object, for information lines.
std::string Quoted(const platform::SceneObject& object);

}  // namespace game
