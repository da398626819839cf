/*
 * Passes engine callbacks on to events bound in the scene, filtering the volume callbacks by tag.
 * Delayed events take two routes. OnStart arms eventTimer_ and disableTimer_, which OnEnable and
 * OnDisable must keep informed so that time already waited survives a deactivation. A matching
 * entry instead starts the AfterTrigger routine, whose handle in afterTrigger_ marks it as
 * pending.
 */
#include "game/session/custom_events.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace game {

CustomEvents::CustomEvents() {
    RegisterOperation("AnimationEndEvent", &CustomEvents::AnimationEndEvent);
    RegisterField("DisableOrNot", &CustomEvents::DisableOrNot);
    RegisterField("TimeToDisable", &CustomEvents::TimeToDisable);
    RegisterField("DelayEventTime", &CustomEvents::DelayEventTime);
    RegisterField("DelayTimeAfterTigger", &CustomEvents::DelayTimeAfterTigger);
    RegisterField("TriggerTagToDetect", &CustomEvents::TriggerTagToDetect);
    RegisterField("AwakeEvent", &CustomEvents::AwakeEvent);
    RegisterField("OnStartEvent", &CustomEvents::OnStartEvent);
    RegisterField("OnEnableEvent", &CustomEvents::OnEnableEvent);
    RegisterField("OnDisableEvent", &CustomEvents::OnDisableEvent);
    RegisterField("OnDestroyEvent", &CustomEvents::OnDestroyEvent);
    RegisterField("OnTriggerEnterEvent", &CustomEvents::OnTriggerEnterEvent);
    RegisterField("OnTriggerStayEvent", &CustomEvents::OnTriggerStayEvent);
    RegisterField("EventAfterTime", &CustomEvents::EventAfterTime);
    RegisterField("EventAfterTriggerEnterTime", &CustomEvents::EventAfterTriggerEnterTime);
    RegisterField("OntriggerExitEvent", &CustomEvents::OntriggerExitEvent);
    RegisterField("OnAnimationEndEvent", &CustomEvents::OnAnimationEndEvent);
}

void CustomEvents::AnimationEndEvent() {
    OnAnimationEndEvent.Invoke();
}

void CustomEvents::OnCreate() {
    AwakeEvent.Invoke();
}

void CustomEvents::OnEnable() {
    eventTimer_.OwnerEnabled(*this);
    disableTimer_.OwnerEnabled(*this);
    OnEnableEvent.Invoke();
}

void CustomEvents::OnStart() {
    OnStartEvent.Invoke();
    // Always started, also for an event without actions: listeners may join at run time.
    eventTimer_.Arm(*this, DelayEventTime, [this] { EventAfterTime.Invoke(); });
    // Read once, here: setting DisableOrNot later starts nothing. With TimeToDisable 2 and
    // DelayEventTime 5, the object goes inactive first, and EventAfterTime still has about 3
    // seconds to wait once it is enabled again.
    if (DisableOrNot)
        disableTimer_.Arm(*this, TimeToDisable, [this] { Object().SetActive(false); });
}

void CustomEvents::OnDisable() {
    eventTimer_.OwnerDisabled(*this);
    disableTimer_.OwnerDisabled(*this);
    // The engine ends it with the object; forget it so that the next entry starts afresh.
    if (!Object().ActiveInHierarchy() || IsBeingDestroyed())
        afterTrigger_ = {};
    OnDisableEvent.Invoke();
}

void CustomEvents::OnDestroy() {
    OnDestroyEvent.Invoke();
}

bool CustomEvents::Matches(const platform::Collider& other) const {
    return other.Tag() == TriggerTagToDetect;
}

void CustomEvents::OnVolumeEnter(platform::Collider& other) {
    if (!Matches(other))
        return;
    OnTriggerEnterEvent.Invoke();
    // Only actions configured in the scene start the delay; listeners added at run time do not.
    if (EventAfterTriggerEnterTime.SceneActionCount() == 0)
        return;
    // A new entry replaces the running wait instead of adding a second one: with a delay of 5
    // seconds, entries at 0 and 3 seconds give one event, at 8.
    if (afterTrigger_)
        StopRoutine(afterTrigger_);
    afterTrigger_ = StartRoutine(AfterTrigger(DelayTimeAfterTigger));
}

void CustomEvents::OnVolumeStay(platform::Collider& other) {
    if (Matches(other))
        OnTriggerStayEvent.Invoke();
}

void CustomEvents::OnVolumeExit(platform::Collider& other) {
    if (Matches(other))
        OntriggerExitEvent.Invoke();
}

platform::Routine CustomEvents::AfterTrigger(double seconds) {
    co_await platform::WaitSeconds(seconds);
    // Cleared before the invoke, so that AfterTriggerPending is already false while the actions
    // run. If an action leads to a new entry, that entry stores its own handle, which clearing
    // afterwards would erase, and it does not try to stop the routine it is called from.
    afterTrigger_ = {};
    EventAfterTriggerEnterTime.Invoke();
}

}  // namespace game
