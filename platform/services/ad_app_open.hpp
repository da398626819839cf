#pragma once
// One loaded app-open ad, shown when the game comes back to the foreground. Load it with
// AdSdk::LoadAppOpenAd; see FullScreenAd for the notifications and their thread.

#include "platform/services/ad_full_screen_ad.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class AppOpenAd : public FullScreenAd {
  public:
    AppOpenAd(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id, std::string unitId)
        : FullScreenAd(std::move(core), id, AdFormat::AppOpen, std::move(unitId)) {}

    // Shows the ad at most once; a second show, or a show of an expired or destroyed ad, ends
    // in the failed notification (a destroyed ad says nothing).
    void Show() { ShowAd({}); }
};

}  // namespace platform
