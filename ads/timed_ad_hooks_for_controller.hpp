#pragma once
// The timed-ad countdown's hooks bound to the registered ad controller: it exists while
// AdController::instance is live, asks with ShowAd(INTERSTITIAL) and reports through the
// controller's fbhandler.

#include "analytics/timed_ad_hooks.hpp"

namespace ads {

analytics::TimedAdHooks TimedAdHooksForController();

}  // namespace ads
