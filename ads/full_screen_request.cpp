/*
 * Decides whether an ad request loads now, waits in methodstobeloaded, is dropped or fails its
 * guard, testing the guard first.
 */
#include "ads/full_screen_request.hpp"

#include <algorithm>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"

namespace ads {

void ApplyRequestRule(AdController& controller, const RequestRule& rule) {
    const bool guard = !rule.unitId.empty() &&
                       AdConstants::GetInternetStatus(controller.GetEngine()) &&
                       rule.formatSwitch && !(rule.inFlightFailsGuard && rule.inFlight);
    if (!guard) {
        if (rule.guardFailed)
            rule.guardFailed();
        return;
    }
    // Reached only when inFlightFailsGuard is false; otherwise the guard has already failed.
    if (rule.inFlight)
        return;
    auto& deferred = controller.methodstobeloaded;
    const auto listed = std::find(deferred.begin(), deferred.end(), rule.type);
    if (controller.isFirstAdsFlowdone) {
        if (rule.otherKindInFlight) {
            if (listed == deferred.end())
                deferred.push_back(rule.type);
            return;
        }
        // The request loads now, so its deferred entry goes, or the same type could be requested a
        // second time.
        if (listed != deferred.end())
            deferred.erase(listed);
    }
    controller.OptionalLog(rule.requesting);
    rule.load();
}

}  // namespace ads
