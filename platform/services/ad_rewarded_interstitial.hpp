#pragma once
// One loaded rewarded interstitial ad (offered without an opt-in). Load it with
// AdSdk::LoadRewardedInterstitialAd; see RewardingAd for showing it.

#include "platform/services/ad_rewarding_ad.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class RewardedInterstitialAd : public RewardingAd {
  public:
    RewardedInterstitialAd(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id,
                           std::string unitId, Reward reward)
        : RewardingAd(std::move(core), id, AdFormat::RewardedInterstitial, std::move(unitId),
                      std::move(reward)) {}
};

}  // namespace platform
