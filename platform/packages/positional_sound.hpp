#pragma once
// A one-shot sound played at a point in the world: a short-lived scene object with an AudioSource
// that plays the clip once and is destroyed when it has ended. Pick-up, fire and hurt sounds go
// through it, so they land in the AudioSystem's history like every other sound.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class AudioSource;
class Engine;
class SceneObject;

struct PositionalSoundSettings {
    float volume = 1.0f;         // 0..1
    float spatialBlend = 1.0f;   // 0 flat, 1 fully positional
    float pitch = 1.0f;          // playback rate; must be above 0
    float minDistance = 1.0f;    // full volume up to here
    float maxDistance = 500.0f;  // silent beyond
};

// What usable items play their pick-up and "full" sounds with.
inline constexpr PositionalSoundSettings kUsableItemSound{0.75f, 1.0f, 1.0f, 1.0f, 500.0f};

class PositionalSound final : public Behaviour {
  public:
    static constexpr std::string_view kObjectName = "PositionalSound";

    // Plays `clip` once at `position` and returns the sound's object (named "PositionalSound",
    // at the top level of the scene), which destroys itself at the end of the frame in which the
    // clip ended. Returns nullptr and plays nothing for an empty clip (an optional sound that is
    // not set), with a warning when the engine has no AudioSystem or a setting is out of range
    // (a volume outside 0..1, a pitch that is not above 0, distances that are negative or
    // reversed): a sound that could never end would otherwise stay for good. Main thread only.
    static SceneObject* PlayAt(Engine& engine, std::string_view clip, glm::vec3 position,
                               const PositionalSoundSettings& settings = {});

    // Main thread, once per frame after animation (when clips move on): destroys the sound's
    // object once its source has stopped playing.
    void OnAfterFrame() override;

  private:
    Ref<AudioSource> source_;
};

}  // namespace platform
