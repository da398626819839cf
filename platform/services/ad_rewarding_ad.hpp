#pragma once
// What the two rewarded formats share: a full-screen ad that grants a reward, shown with the
// handler that hears it was earned. See FullScreenAd for the notifications and their thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/services/ad_full_screen_ad.hpp"
#include "platform/services/ad_reward.hpp"

namespace platform {

class RewardingAd : public FullScreenAd {
  public:
    // Shows the ad at most once. `onUserEarnedReward` runs on the SDK's worker thread when the
    // user has watched enough (by default before the close; never when the user leaves early),
    // under the same rules as the other handlers.
    void Show(std::function<void(const Reward& reward)> onUserEarnedReward) {
        ShowAd(std::move(onUserEarnedReward));
    }
    // What this ad grants.
    const Reward& GetRewardItem() const { return reward_; }

  protected:
    RewardingAd(std::shared_ptr<AdSdkCore> core, std::uint64_t id, AdFormat format,
                std::string unitId, Reward reward)
        : FullScreenAd(std::move(core), id, format, std::move(unitId)),
          reward_(std::move(reward)) {}

  private:
    Reward reward_;
};

}  // namespace platform
