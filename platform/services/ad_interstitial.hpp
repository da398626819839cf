#pragma once
// One loaded interstitial ad. Load it with AdSdk::LoadInterstitialAd; see FullScreenAd for the
// notifications and their thread.

#include "platform/services/ad_full_screen_ad.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id,
                   std::string unitId)
        : FullScreenAd(std::move(core), id, AdFormat::Interstitial, std::move(unitId)) {}

    // Shows the ad at most once; a second show, or a show of an expired or destroyed ad, ends
    // in the failed notification (a destroyed ad says nothing).
    void Show() { ShowAd({}); }
};

}  // namespace platform
