// The rewarded ad and the rewarded interstitial ad: request, load, load completion, load
// finished, the ad's notifications, the choice when the rewarded counter ends and the show. The
// reward decision, its delivery and the no-ad path are in ad_controller_reward_delivery.cpp.

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/full_screen_paid.hpp"
#include "ads/full_screen_release.hpp"
#include "ads/full_screen_request.hpp"
#include "ads/rewarded_texts.hpp"
#include "ads/sdk_hand_over.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/services/ad_sdk.hpp"

namespace ads {

// Both rewarded formats run through the same slot functions, which reach a format's flags, state,
// unit id and notifications through this view. A load drops the old ad, takes a number and ends in
// OnRewardedLoadCompleted, which stores the ad and attaches its handlers; CheckWhichAdToShow later
// picks a format to show. The load numbers keep a late completion from replacing a newer ad. SDK
// callbacks reach the controller through SdkHandOver. The references point into the controller, so
// a view must not outlive it.
struct AdController::RewardedView {
    const RewardedTexts& texts;
    bool& inFlight;
    bool& loaded;
    SlotState& state;
    const std::string& unitId;
    // A copy, unlike the references above: it tells the state when the view was made, so code that
    // has run notifications since then must build a new view to read it.
    bool otherInFlight;  // the other rewarded format is loading
    void (AdController::*raiseLoaded)();
    void (AdController::*raiseLoadFailed)();
    void (AdController::*raiseShowing)();
    void (AdController::*raiseShowingFailed)();
};

// The order of the initializers must follow the order of the fields. Several neighbours share a
// type, so two swapped flags or two swapped notifications would still compile and mix up the
// formats.
AdController::RewardedView AdController::ViewOf(RewardedSlot slot) {
    if (slot == RewardedSlot::Video)
        return {kRewardedTexts,
                isRewardedAdBeingRequested,
                isRewardedAdLoaded,
                rewardedSlot_,
                ANDROID_Rewarded,
                isRewardedInterstitialAdBeingRequested,
                &AdController::RewardedAdLoaded,
                &AdController::RewardedAdLoadFailed,
                &AdController::RewardedAdShowing,
                &AdController::RewardedAdShowingFailed};
    return {kRewardedInterstitialTexts,
            isRewardedInterstitialAdBeingRequested,
            isRewardedInterstitialLoaded,
            rewardedInterstitialSlot_,
            ANDROID_Rewarded_Interstitial,
            isRewardedAdBeingRequested,
            &AdController::RewardedInterstitialAdLoaded,
            &AdController::RewardedInterstitialAdLoadFailed,
            &AdController::RewardedInterstitialAdShowing,
            &AdController::RewardedInterstitialAdShowingFailed};
}

// Returns the ad as its common base type and as a shared pointer of its own, so the ad stays alive
// for the caller even if the field is reset meanwhile. The result is null when the slot holds no
// ad.
std::shared_ptr<platform::RewardingAd> AdController::AdOf(RewardedSlot slot) const {
    if (slot == RewardedSlot::Video)
        return rewardedAd;
    return rewardedInterstitialAd;
}

namespace {

// Resets the controller's pointer and nothing else. Callers run ReleaseAd first and set adLoad to
// 0 themselves, so that the number never speaks of an ad that has left the field.
void ClearAd(AdController& c, bool video) {
    if (video)
        c.rewardedAd.reset();
    else
        c.rewardedInterstitialAd.reset();
}

}  // namespace

// --- A. Offer and request ------------------------------------------------------------------------

void AdController::ShowRewardedAd() {
    RequestRewarded(RewardedSlot::Video, "Rewarded");
}

void AdController::ShowRewardedInterstitialAd() {
    RewardedAdTypeToShow = "RewardedInterstitial";
    ShowRewardedInterstitialAdFunc();
}

void AdController::ShowRewardedInterstitialAdFunc() {
    RequestRewarded(RewardedSlot::Interstitial, "RewardedInterstitial");
}

// The preference is stored before the connectivity check, and CheckWhichAdToShow reads it when the
// counter ends. It is a wish, not a decision: the other format may still be shown.
void AdController::RequestRewarded(RewardedSlot slot, const std::string& preference) {
    RewardedAdTypeToShow = preference;
    if (!AdConstants::isInternetReachable(GetEngine())) {
        ShowDialogue(internetNotAvailable);
        return;
    }
    // The load starts before the counter is activated, so the counting time is also loading time.
    RequestRewardedSlot(slot);
    if (auto* counter = RewardAdsCounter.Get()) {
        counter->SetActive(true);
        return;
    }
    // The counter is what makes the choice when it ends; without one the offer would never end.
    LogWarning("AdController has no rewarded counter (RewardAdsCounter): the ad is chosen at once");
    // This runs right after the request, so an ad that is still loading counts as absent here and
    // the choice falls to the other format or to the no-ad dialog.
    CheckWhichAdToShow();
}

void AdController::RequestAndLoadRewardedAd() {
    RequestRewardedSlot(RewardedSlot::Video);
}

void AdController::RequestAndLoadRewardedInterstitialAd() {
    RequestRewardedSlot(RewardedSlot::Interstitial);
}

// Describes the request as a rule and leaves the checks to ApplyRequestRule. The two lambdas hold
// what differs for rewarded ads: how the first ads flow goes on without this load, and how the
// load is started.
void AdController::RequestRewardedSlot(RewardedSlot slot) {
    const bool video = slot == RewardedSlot::Video;
    const RewardedView view = ViewOf(slot);
    RequestRule rule;
    rule.type = video ? AdType::REWARDED : AdType::REWARDED_INTERSTITIAL;
    rule.unitId = view.unitId;
    rule.formatSwitch =
        video ? AdConstants::showRewardedAd : AdConstants::showRewardedInterstitialAd;
    rule.inFlight = view.inFlight;
    rule.inFlightFailsGuard = true;
    // The other kinds here are the static and interstitial ads. The other rewarded format is not
    // part of this condition; it matters in RewardedLoadFinished.
    rule.otherKindInFlight = isStaticAdBeingRequested || isInterstitialAdBeingRequested;
    rule.requesting = view.texts.requesting;
    // Keeps the first ads flow moving when the request is turned down: a video request passes on
    // to the static ad, a rewarded interstitial request ends the flow and allows ads. Once the
    // flow is done, a refusal has no further effect.
    rule.guardFailed = [this, video] {
        if (isFirstAdsFlowdone)
            return;
        if (video) {
            RequestAndLoadStaticlAd();
        } else {
            isFirstAdsFlowdone = true;
            canShowAds = true;
        }
    };
    // Captures the slot and not the view, so the unit id is read when the load really starts.
    rule.load = [this, slot] { LoadRewardedSlot(slot, ViewOf(slot).unitId); };
    ApplyRequestRule(*this, rule);
}

// --- B. Load -------------------------------------------------------------------------------------

void AdController::LoadRewardedAd(const std::string& adUnitId) {
    LoadRewardedSlot(RewardedSlot::Video, adUnitId);
}

void AdController::LoadRewardedInterstitialAd(const std::string& adUnitId) {
    LoadRewardedSlot(RewardedSlot::Interstitial, adUnitId);
}

// Starts a load that replaces whatever the slot holds. Until it completes the slot is empty, and
// CanShowRewarded answers false for it.
void AdController::LoadRewardedSlot(RewardedSlot slot, const std::string& adUnitId) {
    const bool video = slot == RewardedSlot::Video;
    RewardedView view = ViewOf(slot);
    // Every offer throws the earlier ad away: a fresh one is loaded while the counter runs.
    ReleaseAd(GetEngine(), AdOf(slot));
    ClearAd(*this, video);
    // 0 means that no numbered load owns the field. It has to be reset along with the ad, or the
    // comparisons in OnRewardedLoadCompleted would use the number of an ad that is gone.
    view.state.adLoad = 0;
    view.inFlight = true;
    // Numbers grow by one per load and travel with the callback. If loadsStarted was 4, this load
    // is 5, and a completion that still arrives for load 4 is recognised as older.
    const std::uint64_t load = ++view.state.loadsStarted;
    LogInfo(view.texts.loading);
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning(
            fmt::format("AdController: no ad SDK, so the load for {} cannot start", adUnitId));
        // Without an SDK no callback will come, so the load is finished as failed here. That
        // clears the in-flight flag and lets the first ads flow and the waiting requests go on.
        RewardedLoadFinished(slot, false, load);
        return;
    }
    const SdkHandOver hand(*this);
    // One completion serves both SDK calls below, whose ad types convert to the common base. It
    // touches no controller state itself; the work is done in the function given to hand, which
    // receives the controller.
    auto completed = [hand, slot, load](std::shared_ptr<platform::RewardingAd> ad,
                                        std::optional<platform::AdError> error) {
        hand([slot, load, ad = std::move(ad), error = std::move(error)](AdController& c) {
            c.OnRewardedLoadCompleted(slot, load, ad, error);
        });
    };
    if (video)
        sdk->LoadRewardedAd(adUnitId, CreateAdRequest(),
                            [completed](std::shared_ptr<platform::RewardedAd> ad,
                                        std::optional<platform::AdError> error) {
                                completed(std::move(ad), std::move(error));
                            });
    else
        sdk->LoadRewardedInterstitialAd(
            adUnitId, CreateAdRequest(),
            [completed](std::shared_ptr<platform::RewardedInterstitialAd> ad,
                        std::optional<platform::AdError> error) {
                completed(std::move(ad), std::move(error));
            });
}

// --- Load completion -----------------------------------------------------------------------------

void AdController::OnRewardedLoadCompleted(RewardedSlot slot, std::uint64_t load,
                                           std::shared_ptr<platform::RewardingAd> ad,
                                           const std::optional<platform::AdError>& error) {
    const bool video = slot == RewardedSlot::Video;
    RewardedView view = ViewOf(slot);
    // A completion with neither an error nor an ad also counts as a failed load and is logged with
    // the unexpected text.
    if (error || !ad) {
        LogError(error ? std::string(view.texts.failedPrefix) + error->ToString()
                       : std::string(view.texts.unexpected));
        RewardedLoadFinished(slot, false, load);
        return;
    }
    const auto response = ad->GetResponseInfo();
    LogInfo(std::string(view.texts.loadedPrefix) + (response ? response->ToString() : ""));
    // Example: loads 1 and 2 overlap and 2 completes first, so adLoad is 2. When load 1 arrives, 2
    // > 1 holds and its ad is destroyed, yet its loaded notification is still raised. In the
    // opposite order adLoad is 0 when load 1 arrives, so its ad is kept until load 2 replaces it.
    if (view.state.adLoad > load) {
        // A later load's ad is in the field already: this older one is not kept.
        ad->Destroy();
        RewardedLoadFinished(slot, true, load);
        return;
    }
    // The loaded notification goes out first: its subscribers still find the field as it was.
    RewardedLoadFinished(slot, true, load);
    // The same test again, because the notification has just run other code, and a later load's ad
    // may have entered the field during it.
    if (ViewOf(slot).state.adLoad > load) {
        ad->Destroy();
        return;
    }
    // The field can still hold the ad of an older load that completed after this one was started;
    // it is released before the pointer is overwritten.
    ReleaseAd(GetEngine(), AdOf(slot));
    // The unchecked casts hold because LoadRewardedSlot uses the SDK call that belongs to the
    // slot, so the slot tells the real type of the ad.
    if (video)
        rewardedAd = std::static_pointer_cast<platform::RewardedAd>(ad);
    else
        rewardedInterstitialAd = std::static_pointer_cast<platform::RewardedInterstitialAd>(ad);
    // Written together with the field, so a later failure can tell whether the stored ad is its
    // own. Handlers are attached last, to the ad that is kept and not to a discarded one.
    ViewOf(slot).state.adLoad = load;
    AttachRewardedHandlers(slot, ad);
}

// --- Load finished -------------------------------------------------------------------------------

void AdController::Callback_RewardedAdLoaded() {
    // Load 0 stands for no particular load, so the in-flight flag is cleared even if a numbered
    // load is still running.
    RewardedLoadFinished(RewardedSlot::Video, true, 0);
}

void AdController::Callback_RewardedAdLoadFailed() {
    RewardedLoadFinished(RewardedSlot::Video, false, 0);
}

void AdController::Callback_RewardedInterstitialAdLoaded() {
    RewardedLoadFinished(RewardedSlot::Interstitial, true, 0);
}

void AdController::Callback_RewardedInterstitialAdLoadFailed() {
    RewardedLoadFinished(RewardedSlot::Interstitial, false, 0);
}

// Closes a load for both outcomes: drops a failed load's ad, clears the flag, raises the
// notification, then moves the first ads flow on or releases waiting requests. A failed load takes
// the same way through the last two steps as a successful one, so a failure does not stall the
// other ads.
void AdController::RewardedLoadFinished(RewardedSlot slot, bool loaded, std::uint64_t load) {
    const bool video = slot == RewardedSlot::Video;
    RewardedView view = ViewOf(slot);
    LogInfo(loaded ? view.texts.loadedMarker : view.texts.failedMarker);
    // A failed load drops the field's ad only when it is its own: one a later load brought stays.
    // A call that names no load is the plain callback and drops it.
    if (!loaded && AdOf(slot) && (load == 0 || view.state.adLoad == load)) {
        ReleaseAd(GetEngine(), AdOf(slot));
        ClearAd(*this, video);
        view.state.adLoad = 0;
    }
    // An older load that finishes while a later one is in flight leaves the flag to the later.
    if (load == 0 || load == view.state.loadsStarted)
        view.inFlight = false;
    view.loaded = true;
    (this->*(loaded ? view.raiseLoaded : view.raiseLoadFailed))();
    // While the first ads flow is open, a finished video load hands over to the static ad and a
    // finished rewarded interstitial load ends the flow. Both return before the waiting list is
    // looked at.
    if (video) {
        canShowAds = true;
        if (!isFirstAdsFlowdone) {
            RequestAndLoadStaticlAd();
            return;
        }
    } else if (!isFirstAdsFlowdone) {
        isFirstAdsFlowdone = true;
        canShowAds = true;
        return;
    }
    // Needs a new view, since otherInFlight is a copy and the notification above may have changed
    // the flag. If the other format is loading, the waiting types stay listed for the end of that
    // load.
    if (ViewOf(slot).otherInFlight)
        return;
    // The full-screen requests that waited for the rewarded load go out now.
    const auto take = [this](AdType type) {
        const auto listed = std::find(methodstobeloaded.begin(), methodstobeloaded.end(), type);
        if (listed == methodstobeloaded.end())
            return false;
        // Erased before the request is made, so an entry the request might add again is not lost.
        // One entry is removed per call; a duplicate would stay listed.
        methodstobeloaded.erase(listed);
        return true;
    };
    // The static ad goes first whatever the order in the list: with INTERSTITIAL listed before
    // STATIC, the static request is still made first.
    if (take(AdType::STATIC))
        RequestAndLoadStaticlAd();
    if (take(AdType::INTERSTITIAL))
        RequestAndLoadInterstitialAd();
}

// --- C. Notifications of a loaded ad -------------------------------------------------------------

// On the worker thread each handler only hands the event over; on the main thread it runs whole,
// after everything that arrived before it.
void AdController::AttachRewardedHandlers(RewardedSlot slot,
                                          const std::shared_ptr<platform::RewardingAd>& ad) {
    const SdkHandOver hand(*this);
    // Handlers keep the id instead of the ad. The ad holds its handlers, so a shared pointer
    // inside them would keep the ad alive through itself.
    const std::uint64_t adId = ad->Id();
    AttachReportingHandlers(hand, ad, ViewOf(slot).texts, sendAdPaidEvents);
    ad->SetOnFullScreenContentOpened(
        [hand, slot] { hand([slot](AdController& c) { c.OnRewardedOpened(slot); }); });
    ad->SetOnFullScreenContentClosed([hand, slot, adId] {
        hand([slot, adId](AdController& c) {
            c.OnRewardedClosed(slot);
            // The used rewarded interstitial is dropped, not destroyed; a later ad stays.
            if (slot == RewardedSlot::Interstitial && c.rewardedInterstitialAd &&
                c.rewardedInterstitialAd->Id() == adId)
                c.rewardedInterstitialAd.reset();
        });
    });
    ad->SetOnFullScreenContentFailed([hand, slot, adId](const platform::AdError& error) {
        // The text is taken at once, because the error is a reference and the inner function may
        // run after this handler has returned.
        hand([slot, adId, text = error.ToString()](AdController& c) {
            c.OnRewardedShowFailed(slot, text);
            if (slot == RewardedSlot::Interstitial) {
                if (c.rewardedInterstitialAd && c.rewardedInterstitialAd->Id() == adId)
                    c.rewardedInterstitialAd.reset();
                c.isRewardedInterstitialAdBeingRequested = false;
            }
        });
    });
}

void AdController::OnRewardedOpened(RewardedSlot slot) {
    const bool video = slot == RewardedSlot::Video;
    RewardedView view = ViewOf(slot);
    LogInfo(view.texts.opened);
    LogInfo(view.texts.openedMarker);
    if (auto* reporter = FullScreenReporter(*this))
        reporter->AdAnalysis(std::string(view.texts.reportName));
    using Shown = AdConstants::RewardedAdsShowState;
    // Records which format was shown last, so that CheckWhichAdToShow can alternate. A video is
    // recorded only when a rewarded interstitial unit id is set; without one there is no second
    // format to alternate with.
    if (!video)
        AdConstants::previousRewardedAdShown = Shown::RewardedInterstitial;
    else if (!ANDROID_Rewarded_Interstitial.empty())
        AdConstants::previousRewardedAdShown = Shown::Rewarded;
    (this->*view.raiseShowing)();
    view.inFlight = false;
}

void AdController::OnRewardedClosed(RewardedSlot slot) {
    RewardedView view = ViewOf(slot);
    LogInfo(view.texts.closed);
    LogInfo(view.texts.closedMarker);
    view.inFlight = false;
    if (slot == RewardedSlot::Interstitial)
        AdConstants::IsAdWasShowing = true;
    // The decision waits delayForGaveReward before it reads sawRewarded, so a reward notification
    // that arrives shortly after the close still counts.
    HandDecisionToDispatcher();
}

void AdController::OnRewardedShowFailed(RewardedSlot slot, const std::string& error) {
    RewardedView view = ViewOf(slot);
    LogError(std::string(view.texts.showFailedPrefix) + error);
    LogInfo(view.texts.showFailedMarker);
    // Goes straight to the no-ad path, without the delayForNoReward wait that
    // showNoRewardedAdDialog puts before it.
    NoRewardedAdAvailable();
    (this->*view.raiseShowingFailed)();
    // The rewarded interstitial flag is cleared by the failure handler in AttachRewardedHandlers,
    // after it has dropped the ad.
    if (slot == RewardedSlot::Video)
        view.inFlight = false;
}

// --- Availability --------------------------------------------------------------------------------

bool AdController::CanShowRewarded(RewardedSlot slot) const {
    // An empty slot and an ad that can no longer be shown give the same answer. Nothing is loaded
    // or changed by asking.
    const auto ad = AdOf(slot);
    return ad && ad->CanShowAd();
}

bool AdController::IsRewardedAdAvailable() {
    return CanShowRewarded(RewardedSlot::Video);
}

bool AdController::IsRewardedAdIsAvailable() {
    return CanShowRewarded(RewardedSlot::Video);
}

bool AdController::IsRewardedInterstitialAdAvailable() {
    return CanShowRewarded(RewardedSlot::Interstitial);
}

bool AdController::IsRewardedInterstitialAdIsAvailable() {
    return CanShowRewarded(RewardedSlot::Interstitial);
}

// --- D. The choice when the counter ends, and the show -------------------------------------------

void AdController::CheckWhichAdToShow() {
    using Shown = AdConstants::RewardedAdsShowState;
    const Shown prev = AdConstants::previousRewardedAdShown;
    const bool r = CanShowRewarded(RewardedSlot::Video);
    const bool ri = CanShowRewarded(RewardedSlot::Interstitial);
    // A format is taken if it alone is ready, or if both are ready and it was not the last one
    // shown. With both ready and Rewarded shown last, takeR is false and takeRI true, so even an
    // offer that prefers the video shows the interstitial. With None both are true and the
    // preference decides.
    const bool takeR = r && (!ri || prev == Shown::RewardedInterstitial || prev == Shown::None);
    const bool takeRI = ri && (!r || prev == Shown::Rewarded || prev == Shown::None);
    std::optional<RewardedSlot> choice;
    if (RewardedAdTypeToShow == kRewardedTexts.preference) {
        if (takeR)
            choice = RewardedSlot::Video;
        else if (takeRI)
            choice = RewardedSlot::Interstitial;
    } else if (RewardedAdTypeToShow == kRewardedInterstitialTexts.preference) {
        if (takeRI)
            choice = RewardedSlot::Interstitial;
        else if (takeR)
            choice = RewardedSlot::Video;
    } else {
        return;
    }
    if (!choice) {
        // Forgetting the last format lets the preference decide again the next time both are
        // ready.
        AdConstants::previousRewardedAdShown = Shown::None;
        showNoRewardedAdDialog();
        return;
    }
    ShowRewardedSlot(*choice);
}

// Goes around the choice: neither the preference nor the last format shown is looked at, and the
// ad is not asked whether it can be shown.
void AdController::ShowRewardedAdAfterCounter() {
    ShowRewardedSlot(RewardedSlot::Video);
}

void AdController::ShowRewardedSlot(RewardedSlot slot) {
    const SdkHandOver hand(*this);
    if (slot == RewardedSlot::Video) {
        isRewardedAdBeingRequested = false;
        AdConstants::IsAdWasShowing = true;
        LogInfo("Showing rewarded ad.");
        // An empty field shows nothing. CheckWhichAdToShow arrives here only with a slot whose ad
        // said it can be shown; ShowRewardedAdAfterCounter makes no such check.
        if (rewardedAd)
            rewardedAd->Show([hand](const platform::Reward& reward) {
                hand([reward](AdController& c) {
                    c.LogInfo(fmt::format("Rewarded ad granted a reward: {0} {1}", reward.amount,
                                          reward.type));
                    c.Callback_RewardedAdEarnedReward();
                });
            });
        return;
    }
    isRewardedInterstitialAdBeingRequested = false;
    AdConstants::IsAdWasShowing = true;
    if (rewardedInterstitialAd)
        rewardedInterstitialAd->Show([hand](const platform::Reward& reward) {
            hand([reward](AdController& c) {
                c.LogInfo(fmt::format("Rewarded interstitial ad rewarded : {}", reward.amount));
                c.Callback_RewardedInterstitialAdEarnedReward();
            });
        });
}

// --- E. Reward earned (main thread) --------------------------------------------------------------

void AdController::Callback_RewardedAdEarnedReward() {
    OptionalLog(kRewardedTexts.watched);
    // DecideNow reads this flag to choose between granting and cancelling, then clears it, so it
    // does not carry over into a later offer.
    AdConstants::sawRewarded = true;
    StartRoutine(DecideForReward());
}

void AdController::Callback_RewardedInterstitialAdEarnedReward() {
    OptionalLog(kRewardedInterstitialTexts.watched);
    // This has to happen before the wait that follows the close runs out; after that DecideNow has
    // already treated the offer as cancelled.
    AdConstants::sawRewarded = true;
    // The decision handed over on close decides.
}

}  // namespace ads
