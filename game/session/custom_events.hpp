#pragma once
// The scenes' generic scripting behaviour: bound events configured in the scene, invoked at the
// lifecycle moments (created, enabled, disabled, destroyed, before the first frame), when the
// player (or whatever `TriggerTagToDetect` names) enters, stays in or leaves the object's trigger
// volume, a delay after the start and after an entry, and when an animation event calls
// AnimationEndEvent.
//
// The start delays (EventAfterTime, and the self-deactivation of DisableOrNot) are started once,
// before the first frame. A deactivation of the object ends them, but the time waited is kept and
// a later re-enable re-arms what is left (StartTimer), so an event timed within a day still comes
// when the day manager restarts the day. The delay after a trigger entry ends with a deactivation
// and is not re-armed: a new entry starts it again.

#include <string>

#include "game/session/start_timer.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class CustomEvents : public platform::Behaviour {
  public:
    // Registers AnimationEndEvent and the public fields.
    CustomEvents();

    // Set in the scene.
    bool DisableOrNot = false;
    float TimeToDisable = 5.0f;
    float DelayEventTime = 5.0f;
    float DelayTimeAfterTigger = 5.0f;
    std::string TriggerTagToDetect = "Player";
    platform::BoundEvent<> AwakeEvent;
    platform::BoundEvent<> OnStartEvent;
    platform::BoundEvent<> OnEnableEvent;
    platform::BoundEvent<> OnDisableEvent;
    platform::BoundEvent<> OnDestroyEvent;
    platform::BoundEvent<> OnTriggerEnterEvent;
    platform::BoundEvent<> OnTriggerStayEvent;
    platform::BoundEvent<> EventAfterTime;
    platform::BoundEvent<> EventAfterTriggerEnterTime;
    platform::BoundEvent<> OntriggerExitEvent;
    platform::BoundEvent<> OnAnimationEndEvent;

    // Called by an animation event at the end of a clip.
    void AnimationEndEvent();

    // A restart of the delay after an entry is pending.
    bool AfterTriggerPending() const { return static_cast<bool>(afterTrigger_); }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnVolumeEnter(platform::Collider& other) override;
    void OnVolumeStay(platform::Collider& other) override;
    void OnVolumeExit(platform::Collider& other) override;

  private:
    bool Matches(const platform::Collider& other) const;
    platform::Routine AfterTrigger(double seconds);

    StartTimer eventTimer_;
    StartTimer disableTimer_;
    platform::RoutineHandle afterTrigger_;
};

}  // namespace game
