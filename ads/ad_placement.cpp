// The placement policy: what a request for a full-screen ad ends in (a format's show operation,
// another format, a cross promotion or the no-rewarded-ad dialogue), the placement moments, the
// count-down before a static or interstitial ad, the loading overlay, and the time-scale
// operation the panels' bound events use.

#include <cmath>
#include <string>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/cross_promo_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/ad_interstitial.hpp"

namespace ads {

namespace {

// The gate is open, the internet is there and the format is switched on. Reads only.
bool Ready(AdController& controller, bool formatSwitch) {
    return controller.canShowAds && AdConstants::GetInternetStatus(controller.GetEngine()) &&
           formatSwitch;
}

}  // namespace

void AdController::ShowAd(AdType type) {
    onShowAd.Invoke(type);
    switch (type) {
        case AdType::INTERSTITIAL:
            if (AdConstants::showInterstitialAd) {
                if (Ready(*this, true)) {
                    ShowInterstitialAd(false);
                } else {
                    // The promotion's dialog raises the closed notification of the format it
                    // stands in for, by cur_AdType; the show operations set it themselves.
                    cur_AdType = AdType::INTERSTITIAL;
                    ShowCrossPromo(false);
                }
                return;
            }
            // Interstitials switched off: the request takes the static path.
            [[fallthrough]];
        case AdType::STATIC:
            if (Ready(*this, AdConstants::showStaticAd)) {
                ShowStaticAd(false);
            } else {
                cur_AdType = AdType::STATIC;
                ShowCrossPromo(false);
            }
            return;
        case AdType::REWARDED:
            if (Ready(*this, AdConstants::showRewardedAd))
                ShowRewardedAd();
            else if (!AdConstants::showRewardedAd && AdConstants::showRewardedInterstitialAd)
                ShowAd(AdType::REWARDED_INTERSTITIAL);
            else
                showNoRewardedAdDialog();
            return;
        case AdType::REWARDED_INTERSTITIAL:
            // Only hides the reward confirmation panel: no ad is shown on this path.
            ShowRewardedAdWithOrWithoutConfirmatation(true);
            return;
        case AdType::OPEN_AD:
            if (Ready(*this, AdConstants::showAppOpenAd) && !isOpenAdBeingRequested)
                ShowAdIfAvailable();
            return;
    }
    // Any other value asks for nothing.
}

void AdController::ChangeState() {
    using States = AdConstants::States;
    switch (AdConstants::currentState) {
        case States::OnGameOver:
            ShowAd(AdType::INTERSTITIAL);
            return;
        case States::OnPlaying:
        case States::OnMainMenu:
        case States::OnHalfSummaryMenu:
            ShowAd(AdType::STATIC);
            return;
        case States::OnBecomeActive:
            if (showAdsOnBecomeActive)
                ShowAd(AdType::STATIC);
            return;
        case States::OnPause:
            // Static and interstitial take turns; the counter moves on whatever the outcome.
            ShowAd(staticAdCount % 2 != 0 ? AdType::STATIC : AdType::INTERSTITIAL);
            ++staticAdCount;
            return;
        case States::OnMoreGames:
        case States::Default:
            return;
        case States::OnRewarded:
            ShowAd(AdType::REWARDED);
            return;
        case States::OnRewardedInterstitial:
            ShowAd(AdType::REWARDED_INTERSTITIAL);
            return;
    }
    // Any other value asks for nothing.
}

// --- Cross-promotion fallback -------------------------------------------------------------------

void AdController::ShowCrossPromo(bool isRewarded) {
    if (CanShowCrossPromotions())
        crossPromoManager->ShowCrossPromotion(isRewarded);
}

bool AdController::CanShowCrossPromotions() {
    return showCrossPromotions && crossPromoManager && AdConstants::GetInternetStatus(GetEngine());
}

// --- Counter before a static or interstitial ad -------------------------------------------------

void AdController::EnableCounterBeforeAd() {
    if (auto* panel = AdsCounterPanel.Get()) {
        panel->SetActive(true);
        return;
    }
    // The panel is what shows the ad when it ends; without one the ad would never follow.
    LogWarning("AdController has no counter panel (AdsCounterPanel): the ad is shown at once");
    ShowAdAfterTheCounter();
}

void AdController::ShowAdAfterTheCounter() {
    if (adtypeToShow == "Interstial")
        ShowInterstitialAfterCounter();
    else if (adtypeToShow == "Static")
        ShowStaticAdAfterCounter();
    else if (adtypeToShow == "Rewarded")
        ShowRewardedAdAfterCounter();
}

void AdController::ShowInterstitialAfterCounter() {
    isInterstitialAdBeingRequested = false;
    AdConstants::IsAdWasShowing = true;
    // A reload during the count-down may have taken the ad away; then nothing is shown.
    if (interstitialAd)
        interstitialAd->Show();
}

void AdController::ShowStaticAdAfterCounter() {
    isStaticAdBeingRequested = false;
    AdConstants::IsAdWasShowing = true;
    if (staticAd)
        staticAd->Show();
}

// --- Loading overlay ----------------------------------------------------------------------------

void AdController::ShowAdsLoadingUI() {
    // A missing template is the engine's logged error; nothing else happens.
    GetEngine().Spawn("AdsLoadingUI", &Object());
}

void AdController::OnAdLoadingComplete() {
    if (cur_AdType == AdType::INTERSTITIAL) {
        OptionalLog("------ Loading Complete For INTERSTITIAL AD -------");
        ShowInterstitialAd(false);
    } else if (cur_AdType == AdType::STATIC) {
        OptionalLog("------ Loading Complete For STATIC AD -------");
        ShowStaticAd(false);
    }
}

// --- Time scale ---------------------------------------------------------------------------------

void AdController::TimeScaleValue(float val) {
    // Scaled time is stepped in fixed physics steps: an infinite or huge scale would ask for
    // endless steps in one frame. Not a number means nothing. Below 0 the engine pauses.
    constexpr float kMaxTimeScale = 100.0f;
    if (!std::isfinite(val) || val > kMaxTimeScale) {
        LogWarning("TimeScaleValue: " + std::to_string(val) +
                   " is not a time scale (0 to 100); the time scale stays as it is");
        return;
    }
    GetEngine().SetTimeScale(val);
}

}  // namespace ads
