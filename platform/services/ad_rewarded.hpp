#pragma once
// One loaded rewarded ad. Load it with AdSdk::LoadRewardedAd; see FullScreenAd for the
// notifications and their thread.

#include "platform/services/ad_full_screen_ad.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class RewardedAd : public FullScreenAd {
  public:
    RewardedAd(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id, std::string unitId,
               Reward reward)
        : FullScreenAd(std::move(core), id, AdFormat::Rewarded, std::move(unitId)),
          reward_(std::move(reward)) {}

    // Shows the ad at most once. `onUserEarnedReward` runs on the SDK's worker thread when the
    // user has watched enough (by default before the close; never when the user leaves early),
    // under the same rules as the other handlers.
    void Show(std::function<void(const Reward& reward)> onUserEarnedReward) {
        ShowAd(std::move(onUserEarnedReward));
    }
    // What this ad grants.
    const Reward& GetRewardItem() const { return reward_; }

  private:
    Reward reward_;
};

}  // namespace platform
