#pragma once
// What the timed-ad countdown needs of the ad controller. Analytics sits below the ad plugin, so
// the countdown does not know the controller: the ads layer fills these in (see
// ads/timed_ad_hooks_for_controller.hpp) and the scene sets them on the countdown. Left empty,
// the controller counts as absent.

#include <functional>

namespace analytics {

class VexaAnalysisManager;

struct TimedAdHooks {
    // The ad controller exists (registered, its scene object not destroyed).
    std::function<bool()> controllerExists;
    // Asks the controller for an interstitial. Called only while it exists.
    std::function<void()> showInterstitial;
    // The controller's analytics reporter; nullptr when it has none. Called only while the
    // controller exists.
    std::function<VexaAnalysisManager*()> reporter;
};

}  // namespace analytics
