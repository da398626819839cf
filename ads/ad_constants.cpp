#include "ads/ad_constants.hpp"

#include "ads/ad_controller.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

bool AdConstants::shouldDisplayRateMenu(platform::Engine& engine) {
    return engine.Settings().GetInt("RATE_KEY", 1) == 1;
}

void AdConstants::userHasRatedApp(platform::Engine& engine) {
    engine.Settings().SetInt("RATE_KEY", 0);
    engine.Settings().Save();
    if (auto* controller = LiveAdController()) controller->DestroyBannerAd(BannerAdTypes::BANNER);
}

std::string AdConstants::Colorize(std::string_view text, std::string_view color, bool bold) {
    std::string out = "<color=" + std::string(color) + ">";
    if (bold) out += "<b>";
    out += text;
    if (bold) out += "</b>";
    out += "</color>";
    return out;
}

void AdConstants::RestoreInitialValues() {
    currentState = States::OnGameOver;
    previousRewardedAdShown = RewardedAdsShowState::None;
    isInternetAvaialble = false;
    isInternetBeingChecked = false;
    shouldShowRateMenu = false;
    isLowEndDevice = false;
    limitAds = false;
    showBannerAd = showAdaptiveBannerAd = showNativeBannerAd = true;
    showStaticAd = showInterstitialAd = showRewardedAd = showRewardedInterstitialAd = true;
    showAppOpenAd = true;
    sawRewarded = false;
    isRewardedAdClosed = false;
    IsAdWasShowing = false;
}

}  // namespace ads
