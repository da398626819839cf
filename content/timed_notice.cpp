/*
 * OnEnable starts a routine that sleeps for `seconds` and then deactivates the object itself, so
 * the next activation begins a fresh wait.
 */
#include "content/timed_notice.hpp"

#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"

namespace content {

TimedNotice::TimedNotice() {
    RegisterField("seconds", &TimedNotice::seconds);
}

void TimedNotice::OnEnable() {
    StartRoutine(HideLater());
}

platform::Routine TimedNotice::HideLater() {
    co_await platform::WaitSeconds(seconds);
    Object().SetActive(false);
}

}  // namespace content
