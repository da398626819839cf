/*
 * Runs a callback after a delay and carries the unspent part over a deactivation of its owner. Arm
 * and OwnerEnabled both start the routine through Start, always with remaining_ as the wait.
 */
#include "game/session/start_timer.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

void StartTimer::Arm(platform::Behaviour& owner, double seconds, std::function<void()> due) {
    if (waiting_)
        owner.StopRoutine(handle_);
    due_ = std::move(due);
    remaining_ = std::max(0.0, seconds);
    pending_ = true;
    waiting_ = false;
    Start(owner);
}

void StartTimer::Start(platform::Behaviour& owner) {
    startedAt_ = owner.GetEngine().GetTime().time;
    handle_ = owner.StartRoutine(Wait(remaining_));
    // If no routine could be started, the timer stays pending, and OwnerEnabled tries again.
    waiting_ = static_cast<bool>(handle_);
}

void StartTimer::OwnerDisabled(platform::Behaviour& owner) {
    if (!pending_ || !waiting_)
        return;
    // Only the behaviour was disabled: its routine goes on waiting.
    if (owner.Object().ActiveInHierarchy() && !owner.IsBeingDestroyed())
        return;
    // Armed for 10 seconds and deactivated after 4, the timer keeps 6.
    const double waited = owner.GetEngine().GetTime().time - startedAt_;
    remaining_ = std::max(0.0, remaining_ - waited);
    owner.StopRoutine(handle_);
    waiting_ = false;
}

void StartTimer::OwnerEnabled(platform::Behaviour& owner) {
    if (pending_ && !waiting_ && !owner.IsBeingDestroyed())
        Start(owner);
}

platform::Routine StartTimer::Wait(double seconds) {
    co_await platform::WaitSeconds(seconds);
    // Both flags fall before the callback, so Pending is already false while it runs.
    pending_ = false;
    waiting_ = false;
    if (due_)
        due_();
}

}  // namespace game
