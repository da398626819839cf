#pragma once
// One loaded rewarded ad. Load it with AdSdk::LoadRewardedAd; see RewardingAd for showing it.

#include "platform/services/ad_rewarding_ad.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class RewardedAd : public RewardingAd {
  public:
    RewardedAd(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id, std::string unitId,
               Reward reward)
        : RewardingAd(std::move(core), id, AdFormat::Rewarded, std::move(unitId),
                      std::move(reward)) {}
};

}  // namespace platform
