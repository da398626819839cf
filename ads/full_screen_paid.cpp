/*
 * Builds the callbacks that carry a full-screen ad's notifications to the controller. Each
 * callback wraps its log lines in a closure and gives it to the hand-over, which supplies the
 * AdController to run it on. A paid event also reads the network before the hand-over and
 * afterwards goes to whichever reporter FullScreenReporter finds at that moment.
 */
#include "ads/full_screen_paid.hpp"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/services/ad_full_screen_ad.hpp"

namespace ads {

analytics::VexaAnalysisManager* FullScreenReporter(const AdController& controller) {
    if (auto* reporter = analytics::VexaAnalysisManager::Instance.Get())
        return reporter;
    return controller.fbhandler.Get();
}

std::function<void(const platform::AdValue&)> PaidHandler(
    SdkHandOver hand, const std::shared_ptr<platform::FullScreenAd>& ad, std::string_view paid,
    std::string_view marker, std::string_view reportName) {
    // The ad keeps this handler, so a shared handle in it would make the ad own itself and never
    // be freed.
    std::weak_ptr<platform::FullScreenAd> raiser = ad;
    return [hand, raiser, paid, marker, reportName](const platform::AdValue& value) {
        std::optional<std::string> network;
        if (auto live = raiser.lock())
            if (auto response = live->GetResponseInfo())
                network = response->adapterClassName;
        hand([value, network, paid, marker, reportName](AdController& c) {
            // The pattern is a run-time value, so fmt cannot check it at compile time. The amount
            // is printed in micros, undivided: 1500000 with USD gives "Static ad paid 1500000
            // USD." for the static format.
            c.LogInfo(fmt::format(fmt::runtime(paid), value.valueMicros, value.currencyCode));
            c.LogInfo(marker);
            if (auto* reporter = FullScreenReporter(c))
                reporter->PaidAdAnalytics(
                    std::string(reportName), network,
                    {value.valueMicros, value.currencyCode,
                     std::string(platform::AdValuePrecisionName(value.precision))});
        });
    };
}

void AttachReportingHandlers(const SdkHandOver& hand,
                             const std::shared_ptr<platform::FullScreenAd>& ad,
                             const FormatTexts& texts, bool sendAdPaidEvents) {
    const FormatTexts* lines = &texts;
    if (sendAdPaidEvents)
        ad->SetOnPaid(PaidHandler(hand, ad, texts.paid, texts.paidMarker, texts.reportName));
    ad->SetOnImpressionRecorded(
        [hand, lines] { hand([lines](AdController& c) { c.LogInfo(lines->impression); }); });
    ad->SetOnClicked(
        [hand, lines] { hand([lines](AdController& c) { c.LogInfo(lines->clicked); }); });
}

}  // namespace ads
