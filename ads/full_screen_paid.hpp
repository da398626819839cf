#pragma once
// The notifications every full-screen format answers alike: the paid value (the two log lines
// and the revenue report), the impression and the click. The network is read on the SDK's worker
// thread from the ad that raised the event, not from the controller's field, which a reload after a
// close may already have replaced; an ad without response information reports no network.

#include <functional>
#include <memory>
#include <string_view>

#include "ads/format_texts.hpp"
#include "ads/sdk_hand_over.hpp"
#include "platform/services/ad_value.hpp"

namespace platform {
class FullScreenAd;
}

namespace analytics {
class VexaAnalysisManager;
}

namespace ads {

class AdController;

// The reporter the full-screen formats report to: the analytics reporter's registered instance,
// or, when that one went with a scene (a duplicate reporter registered itself and was destroyed
// with its scene object), the controller's own reporter. Null when neither lives.
analytics::VexaAnalysisManager* FullScreenReporter(const AdController& controller);

// `paid` is a pattern with {0} the value and {1} the currency code; the texts must outlive the
// handler (string literals).
std::function<void(const platform::AdValue&)> PaidHandler(
    SdkHandOver hand, const std::shared_ptr<platform::FullScreenAd>& ad, std::string_view paid,
    std::string_view marker, std::string_view reportName);

// Sets the ad's paid (when `sendAdPaidEvents`), impression and click handlers: each hands its
// lines to the main thread. `texts` must outlive the ad (the formats' constants).
void AttachReportingHandlers(const SdkHandOver& hand,
                             const std::shared_ptr<platform::FullScreenAd>& ad,
                             const FormatTexts& texts, bool sendAdPaidEvents);

}  // namespace ads
