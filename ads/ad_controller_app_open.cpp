// The app-open ad: requested at the menu and after each show, shown when the player comes back to
// the game with a fresh one loaded, behind the full-screen backdrop BlackScreen. It has no
// in-flight flag: a request during a load starts another, and the newest load's ad is kept.

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/full_screen_paid.hpp"
#include "ads/full_screen_release.hpp"
#include "ads/sdk_hand_over.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/ad_sdk.hpp"

namespace ads {

namespace {

double LocalNow(const platform::Engine& engine) {
    return engine.GetTime().realTime;
}

}  // namespace

void AdController::RequestAndLoadOpenAd() {
    if (isOpenAdBeingRequested || !AdConstants::GetInternetStatus(GetEngine()) ||
        ANDROID_OPEN_ADS.empty() || !AdConstants::showAppOpenAd)
        return;
    OptionalLog("---------- REQUESTING OPEN ADS ----------");
    LoadAppOpenAd(ANDROID_OPEN_ADS);
}

void AdController::LoadAppOpenAd(const std::string& adUnitId) {
    Release(GetEngine(), openAd);
    openAdLoad_ = 0;
    const std::uint64_t load = ++openAdLoadsStarted_;
    LogInfo("Loading app open ad.");
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning(
            fmt::format("AdController: no ad SDK, so the load for {} cannot start", adUnitId));
        return;
    }
    const SdkHandOver hand(*this);
    sdk->LoadAppOpenAd(adUnitId, CreateAdRequest(),
                       [hand, load](std::shared_ptr<platform::AppOpenAd> ad,
                                    std::optional<platform::AdError> error) {
                           hand([load, ad = std::move(ad), error = std::move(error)](
                                    AdController& c) { c.OnOpenAdLoadCompleted(load, ad, error); });
                       });
}

void AdController::OnOpenAdLoadCompleted(std::uint64_t load,
                                         std::shared_ptr<platform::AppOpenAd> ad,
                                         const std::optional<platform::AdError>& error) {
    if (error || !ad) {
        LogError(error ? "App open ad failed to load an ad with error : " + error->ToString()
                       : "Unexpected error: App open ad load event fired with  null ad and null "
                         "error.");
        Callback_OpenAdLoadFailed();
        return;
    }
    const auto response = ad->GetResponseInfo();
    LogInfo("App open ad loaded with response : " + (response ? response->ToString() : ""));
    Callback_OpenAdLoaded();
    if (openAd && openAd != ad) {
        if (openAdLoad_ > load) {
            // A later load's ad is kept; this older one goes.
            ad->Destroy();
            return;
        }
        ReleaseAd(GetEngine(), openAd);
    }
    openAd = ad;
    openAdLoad_ = load;
    _expireTime = LocalNow(GetEngine()) + TIMEOUT;
    AttachOpenAdHandlers(ad);
}

void AdController::Callback_OpenAdLoaded() {
    OptionalLog("------ OPEN AD LOADED -------");
}

void AdController::Callback_OpenAdLoadFailed() {
    OptionalLog("------ LOAD FAILED OPEN AD -------");
}

void AdController::ShowAdIfAvailable() {
    const bool showable = openAd && openAd->CanShowAd();
    if (!showable || AdConstants::IsAdWasShowing || isOpenAdBeingRequested) {
        // The first try after another full-screen ad is skipped; the loaded ad waits for the next.
        AdConstants::IsAdWasShowing = false;
        if (!showable)
            RequestAndLoadOpenAd();
        return;
    }
    // An ad past its time is never shown: dropped before the backdrop goes up, and a fresh one
    // asked for, so that nothing is left on screen or blocks the next app-open ad.
    if (!_expireTime || LocalNow(GetEngine()) >= *_expireTime) {
        LogInfo("App open ad expired before it could be shown; loading a new one.");
        openAd->Destroy();
        openAd.reset();
        openAdLoad_ = 0;
        RequestAndLoadOpenAd();
        return;
    }
    isOpenAdBeingRequested = true;
    SetBlackScreen(true);
    HideBannerAd(BannerAdTypes::BANNER);
    HideBannerAd(BannerAdTypes::NATIVE);
    // Hiding the banners reaches into the SDK, but nothing here waits on it: the ad is the same.
    if (openAd && openAd->CanShowAd()) {
        LogInfo("Showing app open ad.");
        openAd->Show();
        return;
    }
    AbandonOpenAdShow();
}

void AdController::AbandonOpenAdShow() {
    LogWarning("App open ad could not be shown after all; loading a new one.");
    SetBlackScreen(false);
    isOpenAdBeingRequested = false;
    RequestAndLoadOpenAd();
}

void AdController::SetBlackScreen(bool active) {
    if (auto* screen = BlackScreen.Get()) {
        screen->SetActive(active);
        return;
    }
    if (active)
        LogWarning("AdController has no BlackScreen: the app-open ad is shown without a backdrop");
}

// --- Notifications -----------------------------------------------------------------------------

void AdController::AttachOpenAdHandlers(const std::shared_ptr<platform::AppOpenAd>& ad) {
    const SdkHandOver hand(*this);
    if (sendAdPaidEvents)
        ad->SetOnPaid(PaidHandler(hand, ad, "App open ad paid {0} {1}.",
                                  "------ PAID EVENT OPEN AD -------", "OPEN_AD"));
    ad->SetOnImpressionRecorded([hand] {
        hand([](AdController& c) { c.LogInfo("App open ad recorded an impression."); });
    });
    ad->SetOnClicked(
        [hand] { hand([](AdController& c) { c.LogInfo("App open ad was clicked."); }); });
    ad->SetOnFullScreenContentOpened([hand] { hand([](AdController& c) { c.OnOpenAdOpened(); }); });
    ad->SetOnFullScreenContentClosed([hand] { hand([](AdController& c) { c.OnOpenAdClosed(); }); });
    ad->SetOnFullScreenContentFailed([hand](const platform::AdError& error) {
        hand([text = error.ToString()](AdController& c) { c.OnOpenAdShowFailed(text); });
    });
}

void AdController::OnOpenAdOpened() {
    LogInfo("App open ad full screen content opened.");
    OptionalLog("------ SHOWING OPEN AD -------");
    if (auto* reporter = FullScreenReporter(*this))
        reporter->AdAnalysis("OPEN AD");
}

void AdController::OnOpenAdClosed() {
    LogInfo("App open ad full screen content closed.");
    SetBlackScreen(false);
    OptionalLog("------ CLOSED OPEN AD -------");
    isOpenAdBeingRequested = false;
    AdConstants::IsAdWasShowing = false;
    RequestAndLoadOpenAd();
}

void AdController::OnOpenAdShowFailed(const std::string& error) {
    LogError("App open ad failed to open full screen content with error : " + error);
    OptionalLog("------ SHOWING FAILED OPEN AD -------");
    SetBlackScreen(false);
    isOpenAdBeingRequested = false;
    RequestAndLoadOpenAd();
}

}  // namespace ads
