// The static and the interstitial ad: two interstitial ads of the SDK, each with its own unit, run
// by one machine. Request, load, load completion, load finished, the ad's notifications and the
// show; the per-format operations in ad_controller_static.cpp and ad_controller_interstitial.cpp
// name the slot they work on.

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/full_screen_paid.hpp"
#include "ads/full_screen_release.hpp"
#include "ads/full_screen_request.hpp"
#include "ads/full_screen_texts.hpp"
#include "ads/sdk_hand_over.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"

namespace ads {

struct AdController::SlotView {
    const FullScreenTexts& texts;
    std::shared_ptr<platform::InterstitialAd>& ad;
    bool& inFlight;
    bool& loaded;
    SlotState& state;
    const std::string& unitId;
    bool otherInFlight;  // the other of the two formats is loading
    void (AdController::*raiseLoaded)();
    void (AdController::*raiseLoadFailed)();
    void (AdController::*raiseShowing)();
    void (AdController::*raiseShowingFailed)();
    void (AdController::*raiseClosed)();
};

AdController::SlotView AdController::ViewOf(Slot slot) {
    if (slot == Slot::Static)
        return {kStaticTexts,
                staticAd,
                isStaticAdBeingRequested,
                isStaticAdLoaded,
                staticSlot_,
                ANDROID_Static,
                isInterstitialAdBeingRequested,
                &AdController::StaticAdLoaded,
                &AdController::StaticAdLoadFailed,
                &AdController::StaticAdShowing,
                &AdController::StaticAdShowingFailed,
                &AdController::StaticAdClosed};
    return {kInterstitialTexts,
            interstitialAd,
            isInterstitialAdBeingRequested,
            isInterstitialLoaded,
            interstitialSlot_,
            ANDROID_Interstitial,
            isStaticAdBeingRequested,
            &AdController::VideoAdLoaded,
            &AdController::VideoAdLoadFailed,
            &AdController::VideoAdShowing,
            &AdController::VideoAdShowingFailed,
            &AdController::VideoAdClosed};
}

// --- A. Request --------------------------------------------------------------------------------

void AdController::RequestSlot(Slot slot) {
    const bool isStatic = slot == Slot::Static;
    const SlotView view = ViewOf(slot);
    RequestRule rule;
    rule.type = isStatic ? AdType::STATIC : AdType::INTERSTITIAL;
    rule.unitId = view.unitId;
    rule.formatSwitch = isStatic ? AdConstants::showStaticAd : AdConstants::showInterstitialAd;
    rule.inFlight = view.inFlight;
    rule.inFlightFailsGuard = !isStatic;
    rule.otherKindInFlight = isRewardedAdBeingRequested || isRewardedInterstitialAdBeingRequested;
    rule.requesting = view.texts.requesting;
    if (isStatic)
        rule.guardFailed = [this] {
            isStaticAdBeingRequested = false;
            if (!isFirstAdsFlowdone)
                RequestAndLoadInterstitialAd();
        };
    rule.load = [this, slot] { LoadSlot(slot, ViewOf(slot).unitId); };
    ApplyRequestRule(*this, rule);
}

// --- B. Load -----------------------------------------------------------------------------------

void AdController::LoadSlot(Slot slot, const std::string& adUnitId) {
    SlotView view = ViewOf(slot);
    Release(GetEngine(), view.ad);
    view.state.adLoad = 0;
    view.inFlight = true;
    const std::uint64_t load = ++view.state.loadsStarted;
    LogInfo(view.texts.loading);
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning(
            fmt::format("AdController: no ad SDK, so the load for {} cannot start", adUnitId));
        SlotLoadFinished(slot, false, load);
        return;
    }
    const SdkHandOver hand(*this);
    sdk->LoadInterstitialAd(
        adUnitId, CreateAdRequest(),
        [hand, slot, load](std::shared_ptr<platform::InterstitialAd> ad,
                           std::optional<platform::AdError> error) {
            hand([slot, load, ad = std::move(ad), error = std::move(error)](AdController& c) {
                c.OnSlotLoadCompleted(slot, load, ad, error);
            });
        });
}

// --- C. Load completion ------------------------------------------------------------------------

void AdController::OnSlotLoadCompleted(Slot slot, std::uint64_t load,
                                       std::shared_ptr<platform::InterstitialAd> ad,
                                       const std::optional<platform::AdError>& error) {
    SlotView view = ViewOf(slot);
    if (error || !ad) {
        LogError(error ? std::string(view.texts.failedPrefix) + error->ToString()
                       : std::string(view.texts.unexpected));
        SlotLoadFinished(slot, false, load);
        return;
    }
    const auto response = ad->GetResponseInfo();
    LogInfo(std::string(view.texts.loadedPrefix) + (response ? response->ToString() : ""));
    if (view.ad && view.ad != ad) {
        if (view.state.adLoad > load) {
            // A later load's ad is in the field already: this older one is not kept.
            ad->Destroy();
            SlotLoadFinished(slot, true, load);
            return;
        }
        ReleaseAd(GetEngine(), view.ad);
    }
    view.ad = ad;
    view.state.adLoad = load;
    SlotLoadFinished(slot, true, load);
    AttachSlotHandlers(slot, ad);
}

// --- D. Load finished --------------------------------------------------------------------------

void AdController::SlotLoadFinished(Slot slot, bool loaded, std::uint64_t load) {
    SlotView view = ViewOf(slot);
    LogInfo(loaded ? view.texts.loadedMarker : view.texts.failedMarker);
    // A failed load drops the field's ad only when it is its own: one a later load brought
    // stays. A call that names no load is the plain callback and drops it.
    if (!loaded && view.ad && (load == 0 || view.state.adLoad == load)) {
        Release(GetEngine(), view.ad);
        view.state.adLoad = 0;
    }
    view.loaded = true;
    // An older load that finishes while a later one is in flight leaves the flag to the later.
    if (load == 0 || load == view.state.loadsStarted)
        view.inFlight = false;
    (this->*(loaded ? view.raiseLoaded : view.raiseLoadFailed))();
    if (!isFirstAdsFlowdone) {
        if (slot == Slot::Static)
            RequestAndLoadInterstitialAd();
        return;
    }
    if (ViewOf(slot).otherInFlight)
        return;
    // The deferred rewarded requests are dropped, not issued: the player's next ask loads one.
    for (AdType type : {AdType::REWARDED, AdType::REWARDED_INTERSTITIAL})
        std::erase(methodstobeloaded, type);
}

// --- E. Notifications of a loaded ad -----------------------------------------------------------

// On the worker thread each handler only hands the event over. The paid value names the network
// from the ad that raised it, read there and then: by the time the main thread runs, a reload may
// have put another ad in the field.
void AdController::AttachSlotHandlers(Slot slot,
                                      const std::shared_ptr<platform::InterstitialAd>& ad) {
    const SdkHandOver hand(*this);
    AttachReportingHandlers(hand, ad, ViewOf(slot).texts, sendAdPaidEvents);
    ad->SetOnFullScreenContentOpened(
        [hand, slot] { hand([slot](AdController& c) { c.OnSlotOpened(slot); }); });
    ad->SetOnFullScreenContentClosed(
        [hand, slot] { hand([slot](AdController& c) { c.OnSlotClosed(slot); }); });
    ad->SetOnFullScreenContentFailed([hand, slot](const platform::AdError& error) {
        hand([slot, text = error.ToString()](AdController& c) { c.OnSlotShowFailed(slot, text); });
    });
}

void AdController::OnSlotOpened(Slot slot) {
    SlotView view = ViewOf(slot);
    LogInfo(view.texts.opened);
    LogInfo(view.texts.openedMarker);
    if (auto* reporter = FullScreenReporter(*this))
        reporter->AdAnalysis(std::string(view.texts.reportName));
    view.inFlight = false;
    (this->*view.raiseShowing)();
}

void AdController::OnSlotClosed(Slot slot) {
    SlotView view = ViewOf(slot);
    LogInfo(view.texts.closed);
    LogInfo(view.texts.closedMarker);
    view.inFlight = false;
    AdConstants::IsAdWasShowing = true;
    // The static ad reloads before it says it closed; the interstitial after.
    if (slot == Slot::Static) {
        RequestAndLoadStaticlAd();
        StaticAdClosed();
    } else {
        VideoAdClosed();
        RequestAndLoadInterstitialAd();
    }
}

void AdController::OnSlotShowFailed(Slot slot, const std::string& error) {
    SlotView view = ViewOf(slot);
    LogError(std::string(view.texts.showFailedPrefix) + error);
    LogInfo(view.texts.showFailedMarker);
    view.inFlight = false;
    (this->*view.raiseShowingFailed)();
}

// --- F. Show -----------------------------------------------------------------------------------

void AdController::ShowSlot(Slot slot) {
    SlotView view = ViewOf(slot);
    cur_AdType = slot == Slot::Static ? AdType::STATIC : AdType::INTERSTITIAL;
    if (view.ad && view.ad->CanShowAd()) {
        adtypeToShow = std::string(view.texts.showingName);
        EnableCounterBeforeAd();
        return;
    }
    if (slot == Slot::Static) {
        OptionalLog(view.texts.notReady);
        ShowCrossPromo(false);
        RequestAndLoadStaticlAd();
    } else {
        ShowCrossPromo(false);
        RequestAndLoadInterstitialAd();
        OptionalLog(view.texts.notReady);
    }
}

void AdController::DestroySlot(Slot slot) {
    SlotView view = ViewOf(slot);
    Release(GetEngine(), view.ad);
    view.state.adLoad = 0;
}

// --- Shared by every format --------------------------------------------------------------------

void AdController::LoadAd(AdType type) {
    switch (type) {
        case AdType::STATIC:
            RequestAndLoadStaticlAd();
            return;
        case AdType::INTERSTITIAL:
            RequestAndLoadInterstitialAd();
            return;
        case AdType::REWARDED:
            RequestAndLoadRewardedAd();
            return;
        case AdType::REWARDED_INTERSTITIAL:
            RequestAndLoadRewardedInterstitialAd();
            return;
        case AdType::OPEN_AD:
            RequestAndLoadOpenAd();
            return;
    }
}

}  // namespace ads
