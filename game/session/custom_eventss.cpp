/*
 * Forwards behaviour callbacks to bound events that the scene can fill in. Two timers add delayed
 * work: OnStart arms one to raise EventAfterTime and, if DisableOrNot is set, another to
 * deactivate the object itself. OnEnable and OnDisable pass each change on to both timers, which
 * is how a delay is kept through a deactivation.
 */
#include "game/session/custom_eventss.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace game {

CustomEventss::CustomEventss() {
    RegisterOperation("AnimationEndEvent", &CustomEventss::AnimationEndEvent);
    RegisterField("DisableOrNot", &CustomEventss::DisableOrNot);
    RegisterField("TimeToDisable", &CustomEventss::TimeToDisable);
    RegisterField("DelayEventTime", &CustomEventss::DelayEventTime);
    RegisterField("TriggerTagToDetect", &CustomEventss::TriggerTagToDetect);
    RegisterField("AwakeEvent", &CustomEventss::AwakeEvent);
    RegisterField("OnStartEvent", &CustomEventss::OnStartEvent);
    RegisterField("OnEnableEvent", &CustomEventss::OnEnableEvent);
    RegisterField("OnDisableEvent", &CustomEventss::OnDisableEvent);
    RegisterField("OnDestroyEvent", &CustomEventss::OnDestroyEvent);
    RegisterField("OnTriggerEnterEvent", &CustomEventss::OnTriggerEnterEvent);
    RegisterField("EventAfterTime", &CustomEventss::EventAfterTime);
    RegisterField("OntriggerExitEvent", &CustomEventss::OntriggerExitEvent);
    RegisterField("onAnimationEndEvent", &CustomEventss::onAnimationEndEvent);
}

void CustomEventss::AnimationEndEvent() {
    onAnimationEndEvent.Invoke();
}

void CustomEventss::OnCreate() {
    AwakeEvent.Invoke();
}

void CustomEventss::OnEnable() {
    // The timers are told first, so a handler of OnEnableEvent finds them already updated.
    eventTimer_.OwnerEnabled(*this);
    disableTimer_.OwnerEnabled(*this);
    OnEnableEvent.Invoke();
}

void CustomEventss::OnStart() {
    OnStartEvent.Invoke();
    // Armed after OnStartEvent, so a change its handlers make to DelayEventTime, DisableOrNot or
    // TimeToDisable still counts.
    eventTimer_.Arm(*this, DelayEventTime, [this] { EventAfterTime.Invoke(); });
    if (DisableOrNot)
        disableTimer_.Arm(*this, TimeToDisable, [this] { Object().SetActive(false); });
}

void CustomEventss::OnDisable() {
    eventTimer_.OwnerDisabled(*this);
    disableTimer_.OwnerDisabled(*this);
    OnDisableEvent.Invoke();
}

void CustomEventss::OnDestroy() {
    OnDestroyEvent.Invoke();
}

void CustomEventss::OnVolumeEnter(platform::Collider& other) {
    // The match is exact: with the default tag, "Player" raises the event and "player" does not.
    if (other.Tag() == TriggerTagToDetect)
        OnTriggerEnterEvent.Invoke();
}

void CustomEventss::OnVolumeExit(platform::Collider& other) {
    if (other.Tag() == TriggerTagToDetect)
        OntriggerExitEvent.Invoke();
}

}  // namespace game
