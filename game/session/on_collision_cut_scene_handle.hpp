#pragma once
// The opening cut scene of the gameplay scene and the hand-over of control to the officer: a
// vehicle tagged "Car" reaching this behaviour's trigger volume ends the cut scene 3 seconds
// later; the skip control offers a rewarded ad, whose payout ends it at once through Skip. One per
// gameplay scene, reached by the ad controller's reward path through `instance`.
//
// Only the first end (by OfficerStart or Skip) switches objects: a later one only reports, so a
// later payout or a later "Car" entry never brings the touch controls back while something else
// (the guide book) keeps them hidden.

#include "ads/reward_receivers.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"

namespace platform {
class Collider;
}

namespace game {

class OnCollisionCutSceneHandle : public platform::Behaviour, public ads::RewardedSkipReceiver {
  public:
    static constexpr const char* kCarTag = "Car";
    // Seconds of scaled time from a vehicle's entry to the end of the cut scene.
    static constexpr double kOfficerStartSeconds = 3.0;

    // Registers OfficerStart, skipCutScene and Skip.
    OnCollisionCutSceneHandle();

    // The registered handler; a later one destroys its own scene object.
    static inline platform::Ref<OnCollisionCutSceneHandle> instance;

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> CutsceneObject;  // deactivated when the cut scene ends
    platform::Ref<platform::SceneObject> padCanvas;       // activated when the cut scene ends
    // Found before the first frame through the main camera (empty when there is no player).
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;

    // Before the first frame: registration, then the player lookup.
    void OnStart() override;
    // Main thread, after the physics step: a "Car" schedules one more OfficerStart.
    void OnVolumeEnter(platform::Collider& other) override;

    // Reports "Cutscene_Ended_Level1_Start"; the first end hides the cut scene and shows the
    // touch controls.
    void OfficerStart();
    // The skip control: the two-call offer of a rewarded ad and "Cutscene_Skipped_Rewarded_Ad",
    // with the ad controller only. The cut scene goes on until the payout calls Skip.
    void skipCutScene();
    // The reward path, for every rewarded payout in the gameplay scene: reports
    // "Skipping_Start_CutScene"; the first end hides the cut scene and shows the touch controls.
    void Skip() override;
    bool IsRegisteredSkipReceiver() const override { return instance.Get() == this; }

    // The cut scene has ended (by OfficerStart or Skip).
    bool Ended() const { return ended_; }

  private:
    void Report(const char* event);
    void EndCutScene(const char* how);

    bool ended_ = false;
};

}  // namespace game
