// Operations of the ad controller whose behaviour is not built yet. Each writes one information
// line naming itself (and what it was handed) and does nothing else; as each area of the plugin
// lands, its operations move out of this file into their own.

#include <string>

#include "ads/ad_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace ads {

void AdController::NotYetBuilt(std::string_view name) const {
    LogInfo("AdController." + std::string(name) + ": not built yet");
}

void AdController::ShowRewardedAdWithOrWithoutConfirmatation(bool state) {
    NotYetBuilt(std::string("ShowRewardedAdWithOrWithoutConfirmatation") + "(" +
                (state ? "true" : "false") + ")");
}

void AdController::ShowRewardedAd() {
    NotYetBuilt("ShowRewardedAd");
}

void AdController::ShowRewardedInterstitialAd() {
    NotYetBuilt("ShowRewardedInterstitialAd");
}

void AdController::ShowRewardedInterstitialAdFunc() {
    NotYetBuilt("ShowRewardedInterstitialAdFunc");
}

void AdController::CheckWhichAdToShow() {
    NotYetBuilt("CheckWhichAdToShow");
}

void AdController::ShowRewardedAdAfterCounter() {
    NotYetBuilt("ShowRewardedAdAfterCounter");
}

void AdController::RequestAndLoadRewardedAd() {
    NotYetBuilt("RequestAndLoadRewardedAd");
}

void AdController::LoadRewardedAd(const std::string& adUnitId) {
    NotYetBuilt(std::string("LoadRewardedAd") + "(" + adUnitId + ")");
}

void AdController::Callback_RewardedAdLoaded() {
    NotYetBuilt("Callback_RewardedAdLoaded");
}

void AdController::Callback_RewardedAdLoadFailed() {
    NotYetBuilt("Callback_RewardedAdLoadFailed");
}

void AdController::Callback_RewardedAdEarnedReward() {
    NotYetBuilt("Callback_RewardedAdEarnedReward");
}

bool AdController::IsRewardedAdAvailable() {
    NotYetBuilt("IsRewardedAdAvailable");
    return false;
}

bool AdController::IsRewardedAdIsAvailable() {
    NotYetBuilt("IsRewardedAdIsAvailable");
    return false;
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
    NotYetBuilt("RequestAndLoadRewardedInterstitialAd");
}

void AdController::LoadRewardedInterstitialAd(const std::string& adUnitId) {
    NotYetBuilt(std::string("LoadRewardedInterstitialAd") + "(" + adUnitId + ")");
}

void AdController::Callback_RewardedInterstitialAdLoaded() {
    NotYetBuilt("Callback_RewardedInterstitialAdLoaded");
}

void AdController::Callback_RewardedInterstitialAdLoadFailed() {
    NotYetBuilt("Callback_RewardedInterstitialAdLoadFailed");
}

void AdController::Callback_RewardedInterstitialAdEarnedReward() {
    NotYetBuilt("Callback_RewardedInterstitialAdEarnedReward");
}

bool AdController::IsRewardedInterstitialAdAvailable() {
    NotYetBuilt("IsRewardedInterstitialAdAvailable");
    return false;
}

bool AdController::IsRewardedInterstitialAdIsAvailable() {
    NotYetBuilt("IsRewardedInterstitialAdIsAvailable");
    return false;
}

void AdController::showNoRewardedAdDialog() {
    NotYetBuilt("showNoRewardedAdDialog");
}

void AdController::NoRewardedAdAvailable() {
    NotYetBuilt("NoRewardedAdAvailable");
}

void AdController::RewardUser() {
    NotYetBuilt("RewardUser");
}

void AdController::DontRewardUser() {
    NotYetBuilt("DontRewardUser");
}

void AdController::RewardedAdNotAvailable() {
    NotYetBuilt("RewardedAdNotAvailable");
}

void AdController::ShowDialogue(const std::string& dialogueTemplate) {
    NotYetBuilt(std::string("ShowDialogue") + "(" + dialogueTemplate + ")");
}

platform::Routine AdController::DecideForReward() {
    NotYetBuilt("DecideForReward");
    co_return;
}

}  // namespace ads
