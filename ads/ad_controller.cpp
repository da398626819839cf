/*
 * Gives the process one ad controller and makes it reachable both from code and by name. The
 * constructor publishes fields and operations under text names, and OnCreate either registers the
 * new object as the instance or schedules it for destruction. While enabled, the registered
 * controller listens to four of the process-wide notification lists, so a raising operation such
 * as GaveReward comes back to it as RewardUser, alongside whatever else has subscribed. The
 * raising operations keep no state and pass no data. Analytics go out through the reporter in
 * fbhandler, and an event is dropped with a warning when that reporter is absent.
 */
#include "ads/ad_controller.hpp"

#include "ads/ad_service_consent_controller.hpp"
#include "ads/banner_bg_manager.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/device_settings_manager.hpp"
#include "ads/inapp_review_manager.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

// Each string is the key under which a field is found by name, so renaming a member in C++ leaves
// the key as it was, while changing the string breaks whoever uses the old one. The odd spellings
// are part of the keys. Fields are given as pointers to members, a form that static members such
// as adtypeToShow do not have, so those cannot be added to this list in the same way.
AdController::AdController() {
    RegisterField("canShowAds", &AdController::canShowAds);
    RegisterField("isFirstAdsFlowdone", &AdController::isFirstAdsFlowdone);
    RegisterField("methodstobeloaded", &AdController::methodstobeloaded);
    RegisterField("cur_AdType", &AdController::cur_AdType);
    RegisterField("staticAdCount", &AdController::staticAdCount);
    RegisterField("showAdsOnBecomeActive", &AdController::showAdsOnBecomeActive);
    RegisterField("RewardedAdTypeToShow", &AdController::RewardedAdTypeToShow);
    RegisterField("isStaticAdBeingRequested", &AdController::isStaticAdBeingRequested);
    RegisterField("isInterstitialAdBeingRequested", &AdController::isInterstitialAdBeingRequested);
    RegisterField("isRewardedAdBeingRequested", &AdController::isRewardedAdBeingRequested);
    RegisterField("isRewardedInterstitialAdBeingRequested",
                  &AdController::isRewardedInterstitialAdBeingRequested);
    RegisterField("isOpenAdBeingRequested", &AdController::isOpenAdBeingRequested);
    RegisterField("isBannerAdBeingRequested", &AdController::isBannerAdBeingRequested);
    RegisterField("isAdaptiveBannerBeingRequested", &AdController::isAdaptiveBannerBeingRequested);
    RegisterField("isNativeBannerAdBeingRequested", &AdController::isNativeBannerAdBeingRequested);
    RegisterField("isStaticAdLoaded", &AdController::isStaticAdLoaded);
    RegisterField("isInterstitialLoaded", &AdController::isInterstitialLoaded);
    RegisterField("isRewardedAdLoaded", &AdController::isRewardedAdLoaded);
    RegisterField("isRewardedInterstitialLoaded", &AdController::isRewardedInterstitialLoaded);
    RegisterField("TIMEOUT", &AdController::TIMEOUT);
    RegisterField("_expireTime", &AdController::_expireTime);
    RegisterField("showLogs", &AdController::showLogs);
    RegisterField("sendAdPaidEvents", &AdController::sendAdPaidEvents);
    RegisterField("Active_KeepAcrossScenes", &AdController::Active_KeepAcrossScenes);
    // OnCreate reads this reference when it hands over the paid-events switch. A reporter assigned
    // later has to be followed by another call of HandPaidEventsSwitchToReporter.
    RegisterField("fbhandler", &AdController::fbhandler);
    RegisterField("onShowAd", &AdController::onShowAd);
    RegisterField("AdsCounterPanel", &AdController::AdsCounterPanel);
    RegisterField("ANDROID_Static", &AdController::ANDROID_Static);
    RegisterField("ANDROID_Interstitial", &AdController::ANDROID_Interstitial);
    RegisterField("ANDROID_OPEN_ADS", &AdController::ANDROID_OPEN_ADS);
    RegisterField("BlackScreen", &AdController::BlackScreen);
    RegisterField("showCrossPromotions", &AdController::showCrossPromotions);
    RegisterField("crossPromoManager", &AdController::crossPromoManager);
    RegisterField("useRemoteConfig", &AdController::useRemoteConfig);
    RegisterField("android_TestingDeviceId", &AdController::android_TestingDeviceId);
    RegisterField("ios_TestingDeviceId", &AdController::ios_TestingDeviceId);
    RegisterField("deviceIds", &AdController::deviceIds);
    RegisterField("showAndroidIds", &AdController::showAndroidIds);
    RegisterField("showIOSIds", &AdController::showIOSIds);
    RegisterField("_consentController", &AdController::_consentController);
    RegisterField("remoteDeviceSettings", &AdController::remoteDeviceSettings);
    RegisterField("jsonDefaultValue", &AdController::jsonDefaultValue);
    RegisterField("showBannerBackground", &AdController::showBannerBackground);
    RegisterField("bannerBGScript", &AdController::bannerBGScript);
    RegisterField("iapInstance", &AdController::iapInstance);
    RegisterField("deviceSettingMode", &AdController::deviceSettingMode);
    RegisterField("deviceModel", &AdController::deviceModel);
    RegisterField("deviceGraphicsMemory", &AdController::deviceGraphicsMemory);
    RegisterField("rewardMethod", &AdController::rewardMethod);
    RegisterField("fetchTimeoutSeconds", &AdController::fetchTimeoutSeconds);
    RegisterField("ANDROID_Rewarded", &AdController::ANDROID_Rewarded);
    RegisterField("ANDROID_Rewarded_Interstitial", &AdController::ANDROID_Rewarded_Interstitial);
    RegisterField("RewardAdsCounter", &AdController::RewardAdsCounter);
    RegisterField("RewardConfirmationPanel", &AdController::RewardConfirmationPanel);
    RegisterField("internetNotAvailable", &AdController::internetNotAvailable);
    RegisterField("rewardedAdNotAvailable", &AdController::rewardedAdNotAvailable);
    RegisterField("delayForGaveReward", &AdController::delayForGaveReward);
    RegisterField("delayForNoReward", &AdController::delayForNoReward);
    RegisterField("dayhandler", &AdController::dayhandler);
    // Operations are registered during construction as well, so their names exist before any
    // engine hook such as OnCreate runs.
    RegisterOperations();
    RegisterStartupOperations();
    RegisterBannerOperations();
}

// Defaulted here, where the companion headers are included; the class header merely
// forward-declares the types that its Ref members name.
AdController::~AdController() = default;

// Nothing here clears the instance when its controller is destroyed. The reference itself then
// reads as null, which lets the next controller to be created pass the check in OnCreate and
// register. Call this afresh at each use instead of keeping the pointer, since a kept one would
// not notice the destruction.
AdController* LiveAdController() {
    return AdController::instance.Get();
}

// The two null results differ: with no controller it returns silently, as there is no object to
// log through, while a controller without a reporter warns on every such call. Callers have to
// test the result in both cases.
analytics::VexaAnalysisManager* LiveReporter() {
    AdController* controller = LiveAdController();
    if (!controller)
        return nullptr;
    if (auto* reporter = controller->fbhandler.Get())
        return reporter;
    controller->LogWarning("AdController has no analytics reporter (fbhandler): event not sent");
    return nullptr;
}

// The reporter receives a function, not a copy of the flag, so switching sendAdPaidEvents later
// takes effect without another call. Without a reporter nothing happens, and no warning is
// written.
void AdController::HandPaidEventsSwitchToReporter() {
    if (auto* reporter = fbhandler.Get()) {
        // The lambda captures nothing and looks up the registered controller each time it runs.
        // Capturing this instead would leave a reporter that outlives the controller with a
        // dangling pointer; as written it reads false once the controller is gone.
        reporter->sendAdPaidEvents = [] {
            const AdController* controller = LiveAdController();
            return controller && controller->sendAdPaidEvents;
        };
    }
}

// The switch covers information lines sent through here. Direct LogWarning calls, such as those
// about a missing reporter, are written whatever showLogs says. The caller has already built the
// text by the time the switch is tested.
void AdController::OptionalLog(std::string_view text) const {
    if (showLogs)
        LogInfo(text);
}

// --- Registration and own subscriptions ---------------------------------------------------------

void AdController::OnCreate() {
    // This test must come before instance is assigned, or the first controller would find itself
    // and be destroyed as a duplicate. For example, with A alive, B takes the first branch, so
    // instance stays A and B's isRegistered_ stays false.
    if (LiveAdController()) {
        // Destruction waits until the end of the frame, so a duplicate still runs the rest of this
        // method and may still receive OnEnable.
        GetEngine().Destroy(Object());
    } else {
        instance = this;
        isRegistered_ = true;
        HandPaidEventsSwitchToReporter();
    }
    // Runs for a duplicate too, as it stands outside the branch.
    TakeCompanions();
    // The flag is read at creation, so it has to hold its configured value before OnCreate runs.
    if (Active_KeepAcrossScenes)
        GetEngine().KeepAcrossScenes(Object());
}

// Depends on OnCreate having run first, because that is where isRegistered_ is set. Each later
// enable subscribes again, matching the removal done in OnDisable.
void AdController::OnEnable() {
    // A duplicate is on its way out: its handlers would stay in the process-wide lists.
    if (!isRegistered_)
        return;
    SubscribeOwnHandlers();
}

// There is no isRegistered_ test here, so a duplicate comes through as well. Its entries would be
// identified by its own this pointer, so the call does not name those of the registered
// controller.
void AdController::OnDisable() {
    UnsubscribeOwnHandlers();
}

// Repeats the removal at the end of the object's life. The lists are static and outlive the
// controller, and the handlers hold a raw this, so an entry left behind would call into a
// destroyed object.
void AdController::OnDestroy() {
    UnsubscribeOwnHandlers();
}

// Links four lists to the methods that act on them. While the controller is disabled these links
// are absent: raising gaveRewardMethod then still reaches other subscribers, but RewardUser does
// not run.
void AdController::SubscribeOwnHandlers() {
    adsLoadingUIMethod.Subscribe(this, "OnAdLoadingComplete", [this] { OnAdLoadingComplete(); });
    gaveRewardMethod.Subscribe(this, "RewardUser", [this] { RewardUser(); });
    cancelRewardedAdMethod.Subscribe(this, "DontRewardUser", [this] { DontRewardUser(); });
    noRewardedVideoMethod.Subscribe(this, "RewardedAdNotAvailable",
                                    [this] { RewardedAdNotAvailable(); });
}

// An entry is identified by the pair of this and the name, so each string must match the one in
// SubscribeOwnHandlers exactly. A handler added there needs its counterpart here.
void AdController::UnsubscribeOwnHandlers() {
    adsLoadingUIMethod.Unsubscribe(this, "OnAdLoadingComplete");
    gaveRewardMethod.Unsubscribe(this, "RewardUser");
    cancelRewardedAdMethod.Unsubscribe(this, "DontRewardUser");
    noRewardedVideoMethod.Unsubscribe(this, "RewardedAdNotAvailable");
}

// --- Raising operations -------------------------------------------------------------------------

void AdController::StaticAdLoaded() {
    // The lists are static, so it makes no difference which controller object raises them:
    // subscribers across the process are told. The same holds for the raising operations below.
    staticAdLoadMethod.Raise();
}
void AdController::StaticAdLoadFailed() {
    staticAdLoadFailedMethod.Raise();
}
void AdController::StaticAdShowing() {
    staticAdShowingMethod.Raise();
}
void AdController::StaticAdShowingFailed() {
    staticAdShowingFailedMethod.Raise();
}
void AdController::StaticAdClosed() {
    staticAdClosedMethod.Raise();
}
void AdController::VideoAdLoaded() {
    videoAdLoadMethod.Raise();
}
void AdController::VideoAdLoadFailed() {
    videoAdLoadFailedMethod.Raise();
}
void AdController::VideoAdShowing() {
    videoAdShowingMethod.Raise();
}
void AdController::VideoAdShowingFailed() {
    videoAdShowingFailedMethod.Raise();
}
void AdController::VideoAdClosed() {
    videoAdClosedMethod.Raise();
}
void AdController::RewardedAdLoaded() {
    // Unlike the static and video groups, the rewarded formats have no list for closing. How an
    // offer ended is told through GaveReward, CancelRewardedAd and NoReward instead.
    rewardedAdLoadMethod.Raise();
}
void AdController::RewardedAdLoadFailed() {
    rewardedAdLoadFailedMethod.Raise();
}
void AdController::RewardedAdShowing() {
    rewardedAdShowingMethod.Raise();
}
void AdController::RewardedAdShowingFailed() {
    rewardedAdShowingFailedMethod.Raise();
}
void AdController::RewardedInterstitialAdLoaded() {
    rewardedInterstitialAdLoadMethod.Raise();
}
void AdController::RewardedInterstitialAdLoadFailed() {
    rewardedInterstitialAdLoadFailedMethod.Raise();
}
void AdController::RewardedInterstitialAdShowing() {
    rewardedInterstitialAdShowingMethod.Raise();
}
void AdController::RewardedInterstitialAdShowingFailed() {
    rewardedInterstitialAdShowingFailedMethod.Raise();
}
void AdController::GaveReward() {
    // Grants nothing by itself. The controller's own part, RewardUser, runs through its
    // subscription and therefore needs the controller to be enabled.
    gaveRewardMethod.Raise();
}
void AdController::CancelRewardedAd() {
    // Leads to DontRewardUser through the controller's own subscription.
    cancelRewardedAdMethod.Raise();
}
void AdController::NoReward() {
    // The names differ along this path: NoReward raises noRewardedVideoMethod, whose handler here
    // is RewardedAdNotAvailable. It is separate from CancelRewardedAd, which leads to
    // DontRewardUser.
    noRewardedVideoMethod.Raise();
}
void AdController::DestroyAdsLoadingUI() {
    // Despite the name, no object is destroyed here. The raise tells subscribers that the loading
    // overlay is done, and the controller answers in OnAdLoadingComplete by showing the format
    // held in cur_AdType, so that field must be set before this point.
    adsLoadingUIMethod.Raise();
}
void AdController::LoadNextSceneMethod() {
    // Loads no scene itself; what follows is up to the subscribers of loadNextScene, and
    // SubscribeOwnHandlers adds none.
    loadNextScene.Raise();
}
void AdController::BannerAdLoadingSuccessful() {
    bannerLoadingSuccessfulMethod.Raise();
}
void AdController::BannerLoadingFailed() {
    bannerLoadingFailedMethod.Raise();
}
void AdController::AdaptiveBannerAdLoadingSuccessful() {
    adaptiveBannerLoadingSuccessfulMethod.Raise();
}
void AdController::AdaptiveBannerLoadingFailed() {
    adaptiveBannerLoadingFailedMethod.Raise();
}
void AdController::NativeBannerLoadingFailed() {
    // The native banner has lists for a failed load and for being shown, but none for a successful
    // load as the other two kinds have.
    nativeBannerLoadingFailedMethod.Raise();
}
void AdController::NativeBannerShow() {
    nativeBannerShowMethod.Raise();
}

// --- Analytics forwarding -----------------------------------------------------------------------

void AdController::CustomCloudEvent(const std::string& text) {
    // Uses this controller's own reporter, not the registered controller's as LiveReporter does,
    // and puts the event's text in the warning. An unsent event is not queued for later.
    if (auto* reporter = fbhandler.Get())
        reporter->CustomEvent(text);
    else
        LogWarning("AdController has no analytics reporter (fbhandler): event '" + text +
                   "' not sent");
}

// --- Operations by name
// ---------------------------------------------------------------------------

void AdController::RegisterOperations() {
    using Self = AdController;
    // Parameterless operations that scenes, controls and animation events call by name.
    const std::pair<const char*, void (Self::*)()> plain[] = {
        {"StaticAdLoaded", &Self::StaticAdLoaded},
        {"StaticAdLoadFailed", &Self::StaticAdLoadFailed},
        {"StaticAdShowing", &Self::StaticAdShowing},
        {"StaticAdShowingFailed", &Self::StaticAdShowingFailed},
        {"StaticAdClosed", &Self::StaticAdClosed},
        {"VideoAdLoaded", &Self::VideoAdLoaded},
        {"VideoAdLoadFailed", &Self::VideoAdLoadFailed},
        {"VideoAdShowing", &Self::VideoAdShowing},
        {"VideoAdShowingFailed", &Self::VideoAdShowingFailed},
        {"VideoAdClosed", &Self::VideoAdClosed},
        {"RewardedAdLoaded", &Self::RewardedAdLoaded},
        {"RewardedAdLoadFailed", &Self::RewardedAdLoadFailed},
        {"RewardedAdShowing", &Self::RewardedAdShowing},
        {"RewardedAdShowingFailed", &Self::RewardedAdShowingFailed},
        {"RewardedInterstitialAdLoaded", &Self::RewardedInterstitialAdLoaded},
        {"RewardedInterstitialAdLoadFailed", &Self::RewardedInterstitialAdLoadFailed},
        {"RewardedInterstitialAdShowing", &Self::RewardedInterstitialAdShowing},
        {"RewardedInterstitialAdShowingFailed", &Self::RewardedInterstitialAdShowingFailed},
        {"GaveReward", &Self::GaveReward},
        {"CancelRewardedAd", &Self::CancelRewardedAd},
        {"NoReward", &Self::NoReward},
        {"DestroyAdsLoadingUI", &Self::DestroyAdsLoadingUI},
        {"LoadNextSceneMethod", &Self::LoadNextSceneMethod},
        {"BannerAdLoadingSuccessful", &Self::BannerAdLoadingSuccessful},
        {"BannerLoadingFailed", &Self::BannerLoadingFailed},
        {"AdaptiveBannerAdLoadingSuccessful", &Self::AdaptiveBannerAdLoadingSuccessful},
        {"AdaptiveBannerLoadingFailed", &Self::AdaptiveBannerLoadingFailed},
        {"NativeBannerLoadingFailed", &Self::NativeBannerLoadingFailed},
        {"NativeBannerShow", &Self::NativeBannerShow},
        {"ChangeState", &Self::ChangeState},
        {"ShowAdIfAvailable", &Self::ShowAdIfAvailable},
        {"showNativeBannerAd", &Self::showNativeBannerAd},
        {"hideNativeBannerAd", &Self::hideNativeBannerAd},
        {"CheckMyInternet", &Self::CheckMyInternet},
        {"EnableCounterBeforeAd", &Self::EnableCounterBeforeAd},
        {"ShowAdAfterTheCounter", &Self::ShowAdAfterTheCounter},
        {"ShowInterstitialAfterCounter", &Self::ShowInterstitialAfterCounter},
        {"ShowStaticAdAfterCounter", &Self::ShowStaticAdAfterCounter},
        {"ShowAdsLoadingUI", &Self::ShowAdsLoadingUI},
        {"OnAdLoadingComplete", &Self::OnAdLoadingComplete},
        {"RequestAndLoadStaticlAd", &Self::RequestAndLoadStaticlAd},
        {"DestroyStaticAd", &Self::DestroyStaticAd},
        {"RequestAndLoadInterstitialAd", &Self::RequestAndLoadInterstitialAd},
        {"DestroyInterstitialAd", &Self::DestroyInterstitialAd},
        {"RequestAndLoadOpenAd", &Self::RequestAndLoadOpenAd},
        {"ShowRewardedAd", &Self::ShowRewardedAd},
        {"ShowRewardedInterstitialAd", &Self::ShowRewardedInterstitialAd},
        {"ShowRewardedInterstitialAdFunc", &Self::ShowRewardedInterstitialAdFunc},
        {"CheckWhichAdToShow", &Self::CheckWhichAdToShow},
        {"ShowRewardedAdAfterCounter", &Self::ShowRewardedAdAfterCounter},
        {"RequestAndLoadRewardedAd", &Self::RequestAndLoadRewardedAd},
        {"RequestAndLoadRewardedInterstitialAd", &Self::RequestAndLoadRewardedInterstitialAd},
        {"showNoRewardedAdDialog", &Self::showNoRewardedAdDialog},
        {"NoRewardedAdAvailable", &Self::NoRewardedAdAvailable},
        {"RewardUser", &Self::RewardUser},
        {"DontRewardUser", &Self::DontRewardUser},
        {"RewardedAdNotAvailable", &Self::RewardedAdNotAvailable},
        {"InitializeAdNetwork", &Self::InitializeAdNetwork},
        {"OpenAdInspector", &Self::OpenAdInspector},
        {"OpenPrivacyOptions", &Self::OpenPrivacyOptions},
        {"LowDeviceCheck", &Self::LowDeviceCheck},
        {"SetAdNetworkIds", &Self::SetAdNetworkIds},
        {"OnLowMemory", &Self::OnLowMemory},
        {"LimitDevice", &Self::LimitDevice},
        {"unLimitDevice", &Self::unLimitDevice},
        {"ShowAdaptiveBannerAd", &Self::ShowAdaptiveBannerAd},
        {"HideAdaptiveBannerAd", &Self::HideAdaptiveBannerAd},
        {"RequestBannerAd", &Self::RequestBannerAd},
        {"RequestAdaptiveBannerAd", &Self::RequestAdaptiveBannerAd},
        {"HideAdNetworkBannerAd", &Self::HideAdNetworkBannerAd},
        {"HideAdNetworkAdaptiveBannerAd", &Self::HideAdNetworkAdaptiveBannerAd},
        {"HideAdNetworkNativeAd", &Self::HideAdNetworkNativeAd},
        {"DestroyAdNetworkBannerAd", &Self::DestroyAdNetworkBannerAd},
        {"DestroyAdNetworkAdaptiveAd", &Self::DestroyAdNetworkAdaptiveAd},
        {"DestroyAdNetworkNativeAd", &Self::DestroyAdNetworkNativeAd},
    };
    // The table spares a registration line per method. A new parameterless operation needs a row
    // above, and its string is what callers use, so it must stay stable even if the method is
    // renamed.
    for (const auto& [name, method] : plain)
        RegisterOperation(name, method);

    // These seven take one argument each, an AdType, a bool or a float, so they do not fit the
    // parameterless table.
    RegisterOperation("ShowAd", &Self::ShowAd);
    RegisterOperation("ShowRewardedAdWithOrWithoutConfirmatation",
                      &Self::ShowRewardedAdWithOrWithoutConfirmatation);
    RegisterOperation("ShowCrossPromo", &Self::ShowCrossPromo);
    RegisterOperation("TimeScaleValue", &Self::TimeScaleValue);
    RegisterOperation("LoadAd", &Self::LoadAd);
    RegisterOperation("ShowStaticAd", &Self::ShowStaticAd);
    RegisterOperation("ShowInterstitialAd", &Self::ShowInterstitialAd);
    // Bound by hand, with "text" as the word describing its parameter.
    RegisterOperation("CustomCloudEvent", {"text"}, [this](platform::OperationArgs args) {
        // The count is checked before args[0] is read, so a call with no argument throws instead
        // of reading past the end. Two arguments are refused as well, whereas a single empty
        // string passes.
        if (args.size() != 1)
            throw platform::BadOperationArgs("expected 1 argument: the event name");
        CustomCloudEvent(args[0]);
    });
    // The banner operations come in two forms: without arguments the standard banner, with one the
    // banner type as its number.
    auto bannerOperation = [this](void (Self::*typed)(BannerAdTypes), void (Self::*plainForm)()) {
        // The returned function runs long after this method has ended, so it copies both method
        // pointers. Capturing them by reference would leave it pointing at parameters that no
        // longer exist.
        return [this, typed, plainForm](platform::OperationArgs args) {
            if (args.empty()) {
                (this->*plainForm)();
                return;
            }
            // Reached with one or more arguments; checking and converting them is left to the
            // binding for the typed overload. So "HideBannerAd" without arguments calls
            // HideBannerAd(), and with one it goes to HideBannerAd(BannerAdTypes).
            platform::BindOperation(this, typed)(args);
        };
    };
    // The same name is passed twice on purpose: the parameter types of bannerOperation pick the
    // typed overload for the first and the plain one for the second. Swapping those parameters
    // would need no change here, but dropping either overload would stop this compiling.
    RegisterOperation("ShowBannerAd", {"[BannerAdTypes]"},
                      bannerOperation(&Self::ShowBannerAd, &Self::ShowBannerAd));
    RegisterOperation("HideBannerAd", {"[BannerAdTypes]"},
                      bannerOperation(&Self::HideBannerAd, &Self::HideBannerAd));
    // Destroying has no plain overload to fall back on, so even an empty argument list goes to the
    // typed binding and the standard banner is not assumed.
    RegisterOperation("DestroyBannerAd", platform::ParameterWords(&Self::DestroyBannerAd),
                      [this](platform::OperationArgs args) {
                          platform::BindOperation(this, &Self::DestroyBannerAd)(args);
                      });
}

}  // namespace ads
