#pragma once
// The loading overlay, made from the template "AdsLoadingUI" by the ad controller's
// ShowAdsLoadingUI. It covers the screen for a short while of real time, then removes its own
// scene object and tells the controller it is done (DestroyAdsLoadingUI), whose OnAdLoadingComplete
// shows the ad the overlay was raised for. Like the counter panel it never changes the time scale.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/routine.hpp"

namespace ads {

class AdsLoadingUI : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    AdsLoadingUI();

    // Seconds of real time the overlay stays up.
    double duration = 1.0;

    // Each time the overlay's object is activated, on the main thread: the wait starts afresh.
    void OnEnable() override;

  private:
    platform::Routine Wait();
};

}  // namespace ads
