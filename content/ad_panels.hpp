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

// Registers the template "AdsLoadingUI" with the engine's resources.
void RegisterAdPanels(platform::Engine& engine);

// Makes the counter panel, inactive, as a child of the controller's scene object (so it is kept
// across scenes with it) and sets the controller's AdsCounterPanel. Call where the controller is
// placed, in the same scene builder.
platform::SceneObject& AddAdsCounterPanel(ads::AdController& controller);

// Makes the full-screen backdrop raised while an app-open ad is shown, inactive, as a child of
// the controller's scene object, and sets the controller's BlackScreen. Same place as above.
platform::SceneObject& AddBlackScreen(ads::AdController& controller);

}  // namespace content
