#pragma once
// A delay a scene-event behaviour starts before its first frame, kept through a deactivation of
// its object: deactivating ends the waiting routine, as it ends every routine, but the time
// already waited is kept, and the next enable re-arms the wait for what is left. So a day's
// layout that is switched off and on again (the day manager restarts each day that way, a second
// after it begins) still has its timed events at their moment. Disabling only the behaviour, its
// object staying active, leaves the routine waiting.

#include <functional>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace game {

class StartTimer {
  public:
    // Starts waiting `seconds` of scaled time on `owner`; `due` runs once when they have passed.
    // Arming again starts over.
    void Arm(platform::Behaviour& owner, double seconds, std::function<void()> due);
    // From the owner's OnDisable: keeps what is left when the wait ends with its object.
    void OwnerDisabled(platform::Behaviour& owner);
    // From the owner's OnEnable: re-arms a wait that its object's deactivation ended.
    void OwnerEnabled(platform::Behaviour& owner);
    // Armed and not yet due.
    bool Pending() const { return pending_; }
    double Remaining() const { return remaining_; }

  private:
    platform::Routine Wait(double seconds);
    void Start(platform::Behaviour& owner);

    std::function<void()> due_;
    platform::RoutineHandle handle_;
    double remaining_ = 0.0;
    double startedAt_ = 0.0;  // scaled time the running wait began
    bool pending_ = false;
    bool waiting_ = false;  // a routine is waiting for it
};

}  // namespace game
