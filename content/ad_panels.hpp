#pragma once
// The ad controller's panels: the count-down shown before a static or interstitial ad, which
// lives under the controller's scene object, and the loading overlay, a template the controller
// spawns by its name "AdsLoadingUI".

#include <string_view>

namespace ads {
class AdController;
}

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace content {

inline constexpr std::string_view kAdsLoadingUI = "AdsLoadingUI";
// The rewarded flow's dialogues: no internet connection, no ad available.
inline constexpr std::string_view kInternetNotAvailable = "InternetNotAvailable";
inline constexpr std::string_view kRewardedAdNotAvailable = "RewardedAdNotAvailable";

// Registers the templates "AdsLoadingUI", "InternetNotAvailable" and "RewardedAdNotAvailable"
// with the engine's resources.
void RegisterAdPanels(platform::Engine& engine);

// Makes the counter panel, inactive, as a child of the controller's scene object (so it is kept
// across scenes with it) and sets the controller's AdsCounterPanel. Call where the controller is
// placed, in the same scene builder.
platform::SceneObject& AddAdsCounterPanel(ads::AdController& controller);

// Makes the full-screen backdrop raised while an app-open ad is shown, inactive, as a child of
// the controller's scene object, and sets the controller's BlackScreen. Same place as above.
platform::SceneObject& AddBlackScreen(ads::AdController& controller);

// The rewarded counter, shown while a fresh rewarded ad loads (it asks the controller to choose
// the format when it ends), and the reward confirmation panel, whose control only hides it. Both
// inactive, under the controller's scene object; they set its RewardAdsCounter and
// RewardConfirmationPanel. Same place as above.
platform::SceneObject& AddRewardAdsCounter(ads::AdController& controller);
platform::SceneObject& AddRewardConfirmationPanel(ads::AdController& controller);

}  // namespace content
