#pragma once
// The first announcement at the checkpoint: every object entering the trigger volume reports
// "Day1_First_Announcement_Start"; the player's entry shows the announcement, plays its voice
// line, deactivates `Trigger` (when that is the object carrying this volume the announcement
// plays only once) and shows the arrow to the office.

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {
class Collider;
}

namespace game {

class announcement : public platform::Behaviour {
  public:
    static constexpr const char* kPlayerTag = "Player";

    announcement();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> AnnouncementText;
    platform::Ref<platform::AudioSource> audioSource;
    std::string audioClip;
    platform::Ref<platform::SceneObject> Trigger;
    platform::Ref<platform::SceneObject> ArrowOffice;

    // Main thread, after the physics step that found the entry.
    void OnVolumeEnter(platform::Collider& other) override;
};

}  // namespace game
