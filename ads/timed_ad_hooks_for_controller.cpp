/*
 * Binds the countdown's hooks to lookups made afresh at each call, so they hold no controller
 * pointer and showing does nothing when none lives.
 */
#include "ads/timed_ad_hooks_for_controller.hpp"

#include "ads/ad_controller.hpp"

namespace ads {

analytics::TimedAdHooks TimedAdHooksForController() {
    analytics::TimedAdHooks hooks;
    hooks.controllerExists = [] { return LiveAdController() != nullptr; };
    hooks.showInterstitial = [] {
        if (auto* controller = LiveAdController())
            controller->ShowAd(AdType::INTERSTITIAL);
    };
    hooks.reporter = [] { return LiveReporter(); };
    return hooks;
}

}  // namespace ads
