#pragma once
// The timed-ad countdown: asks for an interstitial after 60, 80 or 120 seconds of play, chosen by
// the remote switches "Ad_60_Sec_Ad", "Ad_80_Sec_Ad" and "Ad_120_Sec_Ad", and starts over 1 s
// later with the switches as they are then. It counts scaled time, so it stands still while the
// game is paused. Main thread only.
//
// The switches are read before its first frame: place it where the remote configuration has
// been fetched by then, or it reads the defaults.

#include "analytics/timed_ad_hooks.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"

namespace analytics {

class TimerAdController : public platform::Behaviour {
  public:
    static constexpr const char* kSwitch60 = "Ad_60_Sec_Ad";
    static constexpr const char* kSwitch80 = "Ad_80_Sec_Ad";
    static constexpr const char* kSwitch120 = "Ad_120_Sec_Ad";
    static constexpr const char* kEventPrefix = "Showing_Ad_After___";

    TimerAdController();

    // Scene configuration: how the countdown reaches the ad controller.
    TimedAdHooks hooks;

    float countdown = 0.0f;  // seconds left
    bool adShown = false;    // the ad of this cycle was asked for
    bool timerActive = false;

    // Told when a countdown runs out, just before its ad is asked for. The run's narrative tells
    // it. Main thread.
    platform::BoundEvent<> onTimerUp;

    // Asks for an interstitial and reports "Showing_Ad_After___" with "Completed Timer" once the
    // countdown has run out, else with the seconds left rounded up. Both only while the ad
    // controller exists; otherwise a warning.
    void ShowAd();
    // Starts the next cycle with the switches as they are now, or stops the countdown for good
    // when all three are off. Scheduled by name "ResetTimer" 1 s after each ad.
    void ResetTimer();
    // Kept for the scenes' bound events; it does nothing.
    void UpdateTimerText() {}

    // Before the first frame: reads the switches and starts counting, unless all are off.
    void OnStart() override;
    // Counts the frame's scaled time down; at 0 or less, the ad, then the reset 1 s later.
    void OnFrame() override;

  private:
    bool Switch(const char* name) const;
};

}  // namespace analytics
