#pragma once
// The short count-down shown before a static or interstitial ad: the panel behind the ad
// controller's AdsCounterPanel. EnableCounterBeforeAd activates its scene object; the panel counts
// down in real time, so it also runs out while the game is paused (the pause control asks for its
// interstitial and only then stops scaled time). When it ends it deactivates its own scene object
// and tells the ad controller to show the ad (ShowAdAfterTheCounter). It never changes the time
// scale: whoever stopped scaled time starts it again.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class Text;
}

namespace ads {

class AdCounterPanel : public platform::Behaviour {
  public:
    // Registers the public fields, to be read by name.
    AdCounterPanel();

    // Whole seconds counted down, one a second of real time. Below 1 the ad follows on the next
    // frame, so a count-down never calls the controller from inside the request that raised it.
    int countdownSeconds = 3;
    // Shows captionPrefix followed by the seconds left; may be empty.
    platform::Ref<platform::Text> counterText;
    std::string captionPrefix = "Ad in ";
    // The rewarded counter: when it ends it asks the controller to choose the rewarded format
    // (CheckWhichAdToShow) instead of ShowAdAfterTheCounter.
    bool rewardedChoice = false;

    // The seconds the panel shows now; 0 while it is not counting.
    int SecondsLeft() const { return secondsLeft_; }

    // Each time the panel's object is activated, on the main thread: the count-down starts afresh
    // (activating an object that is already active changes nothing, so a second request during a
    // count-down joins it).
    void OnEnable() override;
    // When the object is deactivated or destroyed: the count-down is dropped without showing an
    // ad.
    void OnDisable() override;

  private:
    platform::Routine CountDown();
    void ShowSeconds(int seconds);

    int secondsLeft_ = 0;
};

}  // namespace ads
