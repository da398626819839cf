#pragma once
// The request rules that every full-screen format but the app-open ad follows: a guard that must
// hold, what the format does when it does not, the start-up chain, and the deferral of a request
// while a load of the other kind is in flight (full-screen against rewarded). Main thread.

#include <functional>
#include <string>
#include <string_view>

#include "ads/ad_types.hpp"

namespace ads {

class AdController;

struct RequestRule {
    AdType type = AdType::STATIC;
    std::string unitId;
    bool formatSwitch = false;
    bool inFlight = false;  // a load of this format is in flight
    // The in-flight load is part of the guard; otherwise a request during it does nothing.
    bool inFlightFailsGuard = true;
    bool otherKindInFlight = false;  // after the start-up chain, the request waits for it
    std::string_view requesting;     // optional log line
    std::function<void()> guardFailed;
    std::function<void()> load;  // the format's load with unitId
};

// Ends in exactly one of: guardFailed, nothing, a deferral in methodstobeloaded, or load.
void ApplyRequestRule(AdController& controller, const RequestRule& rule);

}  // namespace ads
