#pragma once
// The smaller scene-scripting behaviour beside CustomEvents: the same lifecycle events, start
// delays (kept through a deactivation, as in CustomEvents), entry and exit events and the
// animation-end event (here `onAnimationEndEvent`), without the stay event and without a delay
// after an entry.

#include <string>

#include "game/session/start_timer.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace game {

class CustomEventss : public platform::Behaviour {
  public:
    // Registers AnimationEndEvent and the public fields.
    CustomEventss();

    // Set in the scene.
    bool DisableOrNot = false;
    float TimeToDisable = 5.0f;
    float DelayEventTime = 5.0f;
    std::string TriggerTagToDetect = "Player";
    platform::BoundEvent<> AwakeEvent;
    platform::BoundEvent<> OnStartEvent;
    platform::BoundEvent<> OnEnableEvent;
    platform::BoundEvent<> OnDisableEvent;
    platform::BoundEvent<> OnDestroyEvent;
    platform::BoundEvent<> OnTriggerEnterEvent;
    platform::BoundEvent<> EventAfterTime;
    platform::BoundEvent<> OntriggerExitEvent;
    platform::BoundEvent<> onAnimationEndEvent;

    // Called by an animation event at the end of a clip.
    void AnimationEndEvent();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;

  private:
    StartTimer eventTimer_;
    StartTimer disableTimer_;
};

}  // namespace game
