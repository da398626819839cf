#include "app/ad_watch.hpp"

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"

namespace app {

namespace {

// The SDK format each request is shown as: static and interstitial ads are both interstitials.
platform::AdFormat FormatOf(int type) {
    switch (static_cast<ads::AdType>(type)) {
        case ads::AdType::STATIC:
        case ads::AdType::INTERSTITIAL:
            return platform::AdFormat::Interstitial;
        case ads::AdType::REWARDED:
            return platform::AdFormat::Rewarded;
        case ads::AdType::REWARDED_INTERSTITIAL:
            return platform::AdFormat::RewardedInterstitial;
        case ads::AdType::OPEN_AD:
            return platform::AdFormat::AppOpen;
    }
    return platform::AdFormat::Interstitial;
}

}  // namespace

int AdWatch::Opened(platform::Engine& engine, int type) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    return sdk ? sdk->Counts(FormatOf(type)).opened : 0;
}

void AdWatch::Update(platform::Engine& engine) {
    if (!listening_) {
        if (auto* controller = ads::LiveAdController()) {
            listening_ = true;
            listener_ = controller->onShowAd.AddListener([this, &engine](ads::AdType type) {
                const auto index = static_cast<int>(type);
                if (index < 0 || index >= static_cast<int>(kAdTypes))
                    return;
                requested_[static_cast<std::size_t>(index)] += 1;
                pending_.push_back({index, engine.GetTime().realTime, Opened(engine, index)});
            });
        }
    }
    const double now = engine.GetTime().realTime;
    while (!pending_.empty()) {
        const Pending& first = pending_.front();
        const bool shown = Opened(engine, first.type) > first.openedBefore;
        if (!shown && now - first.askedAt < kOutcomeSeconds)
            break;
        const auto name = ads::Name(static_cast<ads::AdType>(first.type));
        narrate_(shown ? fmt::format("Ad {} shown", name)
                       : fmt::format("Ad {} fell back: none was shown", name));
        pending_.pop_front();
    }
}

}  // namespace app
