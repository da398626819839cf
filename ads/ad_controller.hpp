#pragma once
// The one long-lived behaviour through which the game asks for ads. Gameplay and menu code reach
// it through AdController::instance (test it with LiveAdController()), call a handful of its
// operations and report analytics through its reporter `fbhandler`.
//
// Registration: the first controller created becomes the instance; a later one destroys its own
// scene object (at the end of the frame) and never registers. With Active_KeepAcrossScenes on,
// the instance survives scene loads.
//
// The notification lists are process-wide. Subscribing and unsubscribing replace a list as a
// whole, so they may be raised from any thread; everything else here is main-thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_types.hpp"
#include "ads/connection_result.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/notification_list.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "platform/services/ad_initialization_status.hpp"
#include "platform/services/ad_request.hpp"
#include "platform/services/ad_size.hpp"
#include "platform/services/remote_config_service.hpp"

namespace platform {
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
class RewardingAd;
class SceneObject;
struct AdError;
}  // namespace platform

namespace analytics {
class VexaAnalysisManager;
}

namespace ads {

class AdServiceConsentController;
class BannerBgManager;
class CrossPromoManager;
class DeviceSettingsManager;
class InappReviewManager;

class AdController : public platform::Behaviour {
  public:
    AdController();
    ~AdController() override;

    static inline platform::Ref<AdController> instance;

    // --- Shared runtime state ------------------------------------------------------------------
    bool canShowAds = false;
    bool isFirstAdsFlowdone = false;
    std::vector<AdType> methodstobeloaded;
    AdType cur_AdType = AdType::STATIC;
    int staticAdCount = 1;
    bool showAdsOnBecomeActive = true;
    static inline std::string adtypeToShow = "Interstial";
    std::string RewardedAdTypeToShow;

    bool isStaticAdBeingRequested = false;
    bool isInterstitialAdBeingRequested = false;
    bool isRewardedAdBeingRequested = false;
    bool isRewardedInterstitialAdBeingRequested = false;
    bool isOpenAdBeingRequested = false;
    bool isBannerAdBeingRequested = false;
    bool isAdaptiveBannerBeingRequested = false;
    bool isNativeBannerAdBeingRequested = false;
    bool IsStaticAdBeingRequested() const { return isStaticAdBeingRequested; }
    bool IsInterstitialAdBeingRequested() const { return isInterstitialAdBeingRequested; }
    bool IsRewardedAdBeingRequested() const { return isRewardedAdBeingRequested; }
    bool IsRewardedInterstitialAdBeingRequested() const {
        return isRewardedInterstitialAdBeingRequested;
    }
    bool IsOpenAdBeingRequested() const { return isOpenAdBeingRequested; }
    bool IsBannerAdBeingRequested() const { return isBannerAdBeingRequested; }
    bool IsAdaptiveBannerBeingRequested() const { return isAdaptiveBannerBeingRequested; }
    bool IsNativeBannerAdBeingRequested() const { return isNativeBannerAdBeingRequested; }

    // A load attempt of the format has finished, whether it loaded or failed; never cleared.
    bool isStaticAdLoaded = false;
    bool isInterstitialLoaded = false;
    bool isRewardedAdLoaded = false;
    bool isRewardedInterstitialLoaded = false;
    bool IsStaticAdLoaded() const { return isStaticAdLoaded; }
    bool IsInterstitialLoaded() const { return isInterstitialLoaded; }
    bool IsRewardedAdLoaded() const { return isRewardedAdLoaded; }
    bool IsRewardedInterstitialLoaded() const { return isRewardedInterstitialLoaded; }

    // App-open ad lifetime.
    double TIMEOUT = 4 * 3600.0;
    std::optional<double> _expireTime;

    // --- Scene configuration used by every ad behaviour
    // -------------------------------------------
    bool showLogs = true;
    bool sendAdPaidEvents = false;
    bool Active_KeepAcrossScenes = true;
    platform::Ref<analytics::VexaAnalysisManager> fbhandler;

    bool CanShowLogs() const { return showLogs; }
    // Hands the reporter in `fbhandler` the reading of `sendAdPaidEvents`: on while the registered
    // controller exists and its switch is on. Runs in OnCreate for a registered controller; call
    // it again after setting `fbhandler` outside a batch.
    void HandPaidEventsSwitchToReporter();
    // Writes `text` to the log as an information line only while showLogs is on.
    void OptionalLog(std::string_view text) const;

    // --- Notifications -------------------------------------------------------------------------
    static inline platform::NotificationList reviewDialogMethod;
    static inline platform::NotificationList loadNextScene;
    static inline platform::NotificationList staticAdLoadMethod;
    static inline platform::NotificationList staticAdLoadFailedMethod;
    static inline platform::NotificationList staticAdShowingMethod;
    static inline platform::NotificationList staticAdShowingFailedMethod;
    static inline platform::NotificationList staticAdClosedMethod;
    static inline platform::NotificationList videoAdLoadMethod;
    static inline platform::NotificationList videoAdLoadFailedMethod;
    static inline platform::NotificationList videoAdShowingMethod;
    static inline platform::NotificationList videoAdShowingFailedMethod;
    static inline platform::NotificationList videoAdClosedMethod;
    static inline platform::NotificationList rewardedAdLoadMethod;
    static inline platform::NotificationList rewardedAdLoadFailedMethod;
    static inline platform::NotificationList rewardedAdShowingMethod;
    static inline platform::NotificationList rewardedAdShowingFailedMethod;
    static inline platform::NotificationList rewardedInterstitialAdLoadMethod;
    static inline platform::NotificationList rewardedInterstitialAdLoadFailedMethod;
    static inline platform::NotificationList rewardedInterstitialAdShowingMethod;
    static inline platform::NotificationList rewardedInterstitialAdShowingFailedMethod;
    static inline platform::NotificationList gaveRewardMethod;
    static inline platform::NotificationList cancelRewardedAdMethod;
    static inline platform::NotificationList noRewardedVideoMethod;
    static inline platform::NotificationList adsLoadingUIMethod;
    static inline platform::NotificationList bannerLoadingSuccessfulMethod;
    static inline platform::NotificationList bannerLoadingFailedMethod;
    static inline platform::NotificationList adaptiveBannerLoadingSuccessfulMethod;
    static inline platform::NotificationList adaptiveBannerLoadingFailedMethod;
    static inline platform::NotificationList nativeBannerLoadingFailedMethod;
    static inline platform::NotificationList nativeBannerShowMethod;
    using RemoteConfigValues = std::vector<std::pair<std::string, std::string>>;
    // What a fetch brought, for whoever tells the story of the run.
    struct FetchReport {
        // "success", "failure", "throttled", "cancelled", "pending" or "no outcome".
        std::string outcome;
        std::string detail;          // the service's reason when the fetch failed
        std::size_t values = 0;      // values the service holds afterwards
        std::size_t switchesOn = 0;  // of those, the ones that read true
        // The device-settings document used came from the remote values.
        bool documentFromRemote = false;
    };
    static inline platform::NotificationListOf<const RemoteConfigValues&>
        onCloudRemoteConfigSuccess;

    // Raising operations.
    void StaticAdLoaded();
    void StaticAdLoadFailed();
    void StaticAdShowing();
    void StaticAdShowingFailed();
    void StaticAdClosed();
    void VideoAdLoaded();
    void VideoAdLoadFailed();
    void VideoAdShowing();
    void VideoAdShowingFailed();
    void VideoAdClosed();
    void RewardedAdLoaded();
    void RewardedAdLoadFailed();
    void RewardedAdShowing();
    void RewardedAdShowingFailed();
    void RewardedInterstitialAdLoaded();
    void RewardedInterstitialAdLoadFailed();
    void RewardedInterstitialAdShowing();
    void RewardedInterstitialAdShowingFailed();
    void GaveReward();
    void CancelRewardedAd();
    void NoReward();
    void DestroyAdsLoadingUI();
    void LoadNextSceneMethod();
    void BannerAdLoadingSuccessful();
    void BannerLoadingFailed();
    void AdaptiveBannerAdLoadingSuccessful();
    void AdaptiveBannerLoadingFailed();
    void NativeBannerLoadingFailed();
    void NativeBannerShow();

    // Told of every ShowAd request, with its type, before the policy decides what to show. The
    // run's narrative and summary count the game's requests with it. Main thread.
    platform::BoundEvent<AdType> onShowAd;

    // --- Entry points used by the game -----------------------------------------------------------
    void ShowAd(AdType type);
    void ChangeState();
    void ShowRewardedAdWithOrWithoutConfirmatation(bool state);
    void ShowAdIfAvailable();
    void ShowBannerAd();
    void HideBannerAd();
    void showNativeBannerAd();
    void hideNativeBannerAd();
    void CheckMyInternet();
    void CustomCloudEvent(const std::string& text);

    // --- Placement ------------------------------------------------------------------------------
    // The count-down shown before a static or interstitial ad: inactive until
    // EnableCounterBeforeAd; it deactivates itself and calls ShowAdAfterTheCounter when it ends.
    platform::Ref<platform::SceneObject> AdsCounterPanel;
    // House cross promotions may stand in for an ad that cannot be shown.
    bool showCrossPromotions = false;
    // The manager on the controller's own scene object, taken at creation; may stay empty, and
    // then no promotion is ever shown.
    platform::Ref<CrossPromoManager> crossPromoManager;
    // The loaded static and interstitial ads that the counter shows when it ends; empty until a
    // load of the format succeeds, and replaced by every later load.
    std::shared_ptr<platform::InterstitialAd> staticAd;
    std::shared_ptr<platform::InterstitialAd> interstitialAd;

    // All of these, and ShowAd and ChangeState above, run on the main thread only. ShowAd ends
    // every request in exactly one action: a format's show operation, another format, a cross
    // promotion or the no-rewarded-ad dialogue; ChangeState asks ShowAd for what the placement
    // moment AdConstants::currentState calls for and leaves the moment as it is.

    // A promotion through crossPromoManager when CanShowCrossPromotions(); otherwise nothing.
    void ShowCrossPromo(bool isRewarded);
    // showCrossPromotions is on, crossPromoManager is set and the internet is available.
    bool CanShowCrossPromotions();
    // Activates AdsCounterPanel; without a panel the ad follows at once (a warning says so).
    void EnableCounterBeforeAd();
    // What the counter panel calls when it ends: shows the format adtypeToShow names.
    void ShowAdAfterTheCounter();
    void ShowInterstitialAfterCounter();
    void ShowStaticAdAfterCounter();
    // Spawns the template "AdsLoadingUI" under the controller's scene object. The overlay calls
    // DestroyAdsLoadingUI when it is done and removes itself.
    void ShowAdsLoadingUI();
    // Subscribed to adsLoadingUIMethod while enabled: shows the format cur_AdType names.
    void OnAdLoadingComplete();
    // Sets the global time scale; a value that is not finite or above 100 is refused with a
    // warning.
    void TimeScaleValue(float val);

    // --- Full-screen formats --------------------------------------------------------------------
    void LoadAd(AdType type);
    void RequestAndLoadStaticlAd();
    void LoadAdStatic(const std::string& adUnitId);
    void Callback_StaticAdLoaded();
    void Callback_StaticAdLoadFailed();
    void ShowStaticAd(bool isShowLoading);
    bool IsStaticAdAvailable();
    bool IsStaticAdIsAvailable();
    void DestroyStaticAd();
    void RequestAndLoadInterstitialAd();
    void LoadAdInterstitial(const std::string& adUnitId);
    void Callback_InterstitialAdLoaded();
    void Callback_InterstitialAdLoadFailed();
    void ShowInterstitialAd(bool isShowLoading);
    bool IsInterstitialAdAvailable();
    bool IsInterstitialAdIsAvailable();
    void DestroyInterstitialAd();
    void RequestAndLoadOpenAd();
    void LoadAppOpenAd(const std::string& adUnitId);
    void Callback_OpenAdLoaded();
    void Callback_OpenAdLoadFailed();

    // Ad units of the static, interstitial and app-open ads (scene configuration).
    std::string ANDROID_Static;
    std::string ANDROID_Interstitial;
    std::string ANDROID_OPEN_ADS;
    // The loaded app-open ad; empty until a load succeeds.
    std::shared_ptr<platform::AppOpenAd> openAd;
    // The full-screen backdrop raised while an app-open ad is shown; a scene object under the
    // controller, checked before each use (a scene load may have taken it).
    platform::Ref<platform::SceneObject> BlackScreen;

    // Every load completion and every notification of a static, interstitial or app-open ad is
    // handed from the SDK's worker thread to the main thread and runs there whole, in arrival
    // order, on this controller while it lives. A completion keeps the newest load's ad: it never
    // destroys or replaces an ad a later load brought, and a success destroys the older ad it
    // displaces (an ad on screen is only let go, so that its close still arrives).

    // --- Rewarded formats -----------------------------------------------------------------------
    // An offer is two calls: ShowRewardedAdWithOrWithoutConfirmatation(false), then
    // ShowAd(REWARDED). Each request loads a fresh ad of its format behind the rewarded counter
    // (RewardAdsCounter), which calls CheckWhichAdToShow when it ends. Every load completion and
    // every notification of a rewarded ad, the earned one too, is handed from the SDK's worker
    // thread to the main thread and runs there whole, in arrival order, on this controller while it
    // lives. The close hands its reward decision to the main-thread dispatcher; the decision waits
    // delayForGaveReward real seconds and then grants (sawRewarded set) or withholds.
    std::string ANDROID_Rewarded;
    std::string ANDROID_Rewarded_Interstitial;
    std::shared_ptr<platform::RewardedAd> rewardedAd;
    std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitialAd;
    // Children of the controller's scene object, kept across scenes with it; checked before use.
    platform::Ref<platform::SceneObject> RewardAdsCounter;
    platform::Ref<platform::SceneObject> RewardConfirmationPanel;
    // Names of the two dialogue templates: no internet connection, no ad available.
    std::string internetNotAvailable;
    std::string rewardedAdNotAvailable;
    // Real seconds before the reward decision, and before the no-ad path acts.
    float delayForGaveReward = 0.25f;
    float delayForNoReward = 0.25f;
    // The day manager found when a reward was last granted (a RewardedCoinsReceiver).
    platform::Ref<platform::Behaviour> dayhandler;

    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void ShowRewardedInterstitialAdFunc();
    void CheckWhichAdToShow();
    void ShowRewardedAdAfterCounter();
    void RequestAndLoadRewardedAd();
    void LoadRewardedAd(const std::string& adUnitId);
    void Callback_RewardedAdLoaded();
    void Callback_RewardedAdLoadFailed();
    void Callback_RewardedAdEarnedReward();
    bool IsRewardedAdAvailable();
    bool IsRewardedAdIsAvailable();
    void RequestAndLoadRewardedInterstitialAd();
    void LoadRewardedInterstitialAd(const std::string& adUnitId);
    void Callback_RewardedInterstitialAdLoaded();
    void Callback_RewardedInterstitialAdLoadFailed();
    void Callback_RewardedInterstitialAdEarnedReward();
    bool IsRewardedInterstitialAdAvailable();
    bool IsRewardedInterstitialAdIsAvailable();
    void showNoRewardedAdDialog();
    void NoRewardedAdAvailable();
    void RewardUser();
    void DontRewardUser();
    void RewardedAdNotAvailable();
    void ShowDialogue(const std::string& dialogueTemplate);
    // With rewardMethod PerFrame, a frame in which isRewardedAdClosed is set decides at once.
    void OnFrame() override;

    // --- Start-up -------------------------------------------------------------------------------
    // Before its first frame the registered controller checks connectivity, then (optionally
    // after fetching the remote configuration) applies the device settings, gathers consent,
    // initializes the ad SDK and, 2 s after the SDK reports back, opens canShowAds and loads the
    // first full-screen ads; never on a device the device settings mark low-end or limited.
    // Every SDK and consent answer is handed to the main thread before it touches the controller.

    // Empty: SDK initialization never started; false: started; true: finished. Process-wide.
    static inline std::optional<bool> _isInitialized;
    // Fetch the remote configuration before initializing.
    bool useRemoteConfig = false;
    std::string android_TestingDeviceId;
    std::string ios_TestingDeviceId;
    // Test devices handed to the SDK and the consent component.
    std::vector<std::string> deviceIds{"SIMULATOR"};
    bool showAndroidIds = true;
    bool showIOSIds = false;
    static inline std::string androidID;
    static inline std::string iosId;
    platform::Ref<AdServiceConsentController> _consentController;
    // The child made from the template "RemoteDeviceSettings" when created.
    platform::Ref<DeviceSettingsManager> remoteDeviceSettings;
    // The device-settings document; the remote configuration may replace it.
    std::string jsonDefaultValue;
    // Companions on the controller's own scene object (with crossPromoManager), taken when
    // created (and, for the review, before the first frame).
    bool showBannerBackground = false;
    platform::Ref<BannerBgManager> bannerBGScript;
    platform::Ref<InappReviewManager> iapInstance;
    DeviceSetting deviceSettingMode = DeviceSetting::NONE;
    // Device description for analytics; only the scene sets them.
    std::string deviceModel;
    std::string deviceGraphicsMemory;
    // Which extra polled reward decision runs; regaining focus acts on OnResume.
    RewardsMethod rewardMethod = RewardsMethod::PerFrame;
    // How long start-up waits for the remote configuration fetch before it goes on with the
    // document as it stands (real seconds).
    double fetchTimeoutSeconds = 10.0;
    // The key of the device-settings document among the remote values: the first value whose
    // name occurs in this text supplies the document.
    std::string remoteConfigJsonVariablsName;
    // Every value of the remote configuration as text, as read after the last successful fetch.
    RemoteConfigValues fetchValue;

    void InitializeAdNetwork();
    void InitializeAdServiceConsent();
    void InitializeAdService();
    // Main thread (the SDK's answer is handed over first).
    void HandleInitCompleteAction(const platform::InitializationStatus& status);
    void LoadAds();
    void OnInternetProcessComplete(ConnectionResult result);
    void OpenAdInspector();
    void OpenPrivacyOptions();
    void OnInternetResponse(ConnectionResult result);
    void LowDeviceCheck();
    platform::AdRequest CreateAdRequest();
    void SetAdNetworkIds();
    std::string GetAndroidAppId();
    static std::string GetIOSAppId();

    // The registered controller starts the connectivity check; a duplicate does nothing.
    void OnStart() override;
    // Logs the pause or the return; on return may start the reward decision and ask for an
    // app-open ad. Called at once, inside Engine::SetFocus.
    void OnFocusChanged(bool hasFocus) override;
    // Passes the warning to OnLowMemory once InitializeAdNetwork has subscribed it.
    void OnLowMemoryWarning() override;

  private:
    void TakeCompanions();
    void RegisterStartupOperations();
    platform::Routine GiveUpOnFetch(std::uint64_t fetch);
    // Ends the fetch numbered `fetch` once, running InitializeAdNetwork when `initialize`; an
    // outcome of a fetch that was given up on, replaced or ended already only logs. 0 stands for
    // no fetch: then `initialize` acts at once. Whether it ended the awaited fetch.
    bool EndFetch(std::uint64_t fetch, bool initialize);
    void ReadKeysAndInitialize(std::uint64_t fetch);
    void OnActivated(double fetchTime);
    void PublishFetchReport(FetchReport report);
    void Report(const std::string& text) const;
    void DeviceReport(const std::string& text) const;
    void OnConsentGathered(const std::string& error);
    bool ConsentAllowsAds() const;
    platform::Routine ReportDeviceSettingsLater();
    platform::Routine LoadFirstAds();
    // The rewarded ads' reward decision; also started when focus comes back.
    platform::Routine DecideForReward();
    // Fetches are numbered from 1; start-up waits for the outcome of `awaitedFetch_` (0: none).
    std::uint64_t fetchesStarted_ = 0;
    std::uint64_t awaitedFetch_ = 0;
    // The fetch whose outcome FetchComplete is handling.
    std::uint64_t completingFetch_ = 0;
    bool documentFromRemote_ = false;
    platform::RoutineHandle fetchTimeout_;
    // The low-memory warning reaches OnLowMemory while this is set (from InitializeAdNetwork);
    // the first warning clears it and sets lowMemoryHandled_, and nothing subscribes it again.
    bool lowMemorySubscribed_ = false;
    bool lowMemoryHandled_ = false;

  public:
    // --- Remote configuration and device settings
    // -------------------------------------------------
    // Main thread. Every outcome of a fetch but "pending" ends in exactly one InitializeAdNetwork
    // (with the device-settings document the fetch left in jsonDefaultValue); a pending fetch
    // leaves the run without ads, and a warning says so. A fetch that gives no outcome within
    // fetchTimeoutSeconds is given up on, and start-up goes on with the document as it stands.
    void FetchCloud();
    // Asks the service for a fresh fetch; throws when there is no service to ask.
    void FetchDataAsync();
    // The outcome of the fetch in hand: logs and reports it, then activates the values and reads
    // the keys (success), initializes with the document as it stands (failure) or stops
    // (pending). Errors are logged, never thrown.
    void FetchComplete(const platform::FetchResult& fetchTask);
    // Reads every current value into fetchValue, takes the device-settings document from the
    // first value whose name occurs in remoteConfigJsonVariablsName, then InitializeAdNetwork.
    void FetchKeysFromCloud();
    void CloudRemoteConfigSuccess(const RemoteConfigValues& values);
    std::string getJsonRemoteConfigValue();
    // The first low-memory warning after InitializeAdNetwork: low-memory ad switches, a full
    // collection and the unloading of unused assets. It acts at most once per run.
    void OnLowMemory();
    void LimitDevice();
    void unLimitDevice();

    // The last fetch's report; empty until a fetch ended (on success: once activated).
    std::optional<FetchReport> lastFetchReport;
    // Told of each report as it is made. Main thread.
    platform::BoundEvent<const FetchReport&> onFetchReported;

    // --- Banners --------------------------------------------------------------------------------
    // One live view per kind, kept across hides and shown again by the next show; a failed load
    // or a destroy drops it. Every SDK event of a view is handed to the main thread, where it
    // acts only while the controller lives and, for what it changes, only while the field still
    // holds the view that raised it. Main thread.
    std::shared_ptr<platform::BannerView> bannerView;
    std::shared_ptr<platform::BannerView> adaptiveBannerView;
    std::shared_ptr<platform::BannerView> nativeBannerView;
    // Ad unit of the standard and the adaptive banner; of the native one.
    std::string ANDROID_Banner;
    std::string ANDROID_NativeBanner;
    // The SDK's anchors: 0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left,
    // 5 bottom-right, 6 centre.
    int banner_Position = 0;
    int adaptiveBannerPosition = 0;
    int nativebannerPosition = 0;
    // The standard banner takes an anchored adaptive size for the safe width instead of 320x50.
    bool HasSmartbanner = false;
    platform::AdSize Banner_adSize;
    platform::AdSize adaptiveBanner_Adsize;
    std::shared_ptr<platform::BannerView> BannerView() const { return bannerView; }
    std::shared_ptr<platform::BannerView> AdaptiveBannerView() const { return adaptiveBannerView; }
    std::shared_ptr<platform::BannerView> NativeBannerView() const { return nativeBannerView; }

    // Told, with the kind, of every banner request that reaches the SDK (a new view is loading),
    // of every banner that comes up on screen (loaded while visible, or a kept one shown again)
    // and of every one taken off it (hidden or destroyed). The run's narrative and summary count
    // banners with them. Main thread.
    platform::BoundEvent<BannerAdTypes> onBannerRequested;
    platform::BoundEvent<BannerAdTypes> onBannerShown;
    platform::BoundEvent<BannerAdTypes> onBannerHidden;
    // Told of every call of the game's banner entry points, ShowBannerAd(), HideBannerAd(),
    // showNativeBannerAd() and hideNativeBannerAd(), with the operation's name, before it acts.
    // Main thread.
    platform::BoundEvent<std::string> onBannerCall;

    void ShowBannerAd(BannerAdTypes type);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);
    void ShowAdaptiveBannerAd();
    void HideAdaptiveBannerAd();
    bool IsBannerAdAvailable();
    bool IsAdaptiveBannerAdAvailable();
    bool IsNativeBannerAdAvailable();
    void RequestBannerAd();
    void RequestAdaptiveBannerAd();
    void RequestNativeBannerAd(int width, int adaptivBanner_Pos);
    bool IsAdNetworkBannerAvailable();
    bool IsAdNetworkAdaptiveBannerAvailable();
    bool IsAdNetworkNativeBannerAvailable();
    void HideAdNetworkBannerAd();
    void HideAdNetworkAdaptiveBannerAd();
    void HideAdNetworkNativeAd();
    void DestroyAdNetworkBannerAd();
    void DestroyAdNetworkAdaptiveAd();
    void DestroyAdNetworkNativeAd();
    // When "RATE_KEY" says the prompt is still due: destroys the native banner and raises
    // reviewDialogMethod. `ratePopUp` is not read.
    void PromptRateMenu(bool ratePopUp);
    // Waits one frame and ends.
    platform::Routine showingIOSRate(bool ratePopUp);

    // --- Engine hooks ---------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct BannerKind;
    static const BannerKind& KindOf(BannerAdTypes type);
    std::shared_ptr<platform::BannerView>& ViewOf(BannerAdTypes type);
    bool& BeingRequested(BannerAdTypes type);
    void RequestBanner(BannerAdTypes type);
    void AttachBannerHandlers(BannerAdTypes type, platform::BannerView& view);
    void OnBannerLoaded(BannerAdTypes type, std::uint64_t viewId);
    void OnBannerFailed(BannerAdTypes type, std::uint64_t viewId);
    void OnBannerOpened(BannerAdTypes type, std::uint64_t viewId);
    void HideBannerView(BannerAdTypes type);
    void DestroyBannerView(BannerAdTypes type);
    void RegisterBannerOperations();

    void RegisterOperations();
    void SubscribeOwnHandlers();
    void UnsubscribeOwnHandlers();
    bool isRegistered_ = false;

    // --- Full-screen formats (static and interstitial share one machine) -----------------------
    enum class Slot { Static, Interstitial };
    struct SlotState {
        std::uint64_t loadsStarted = 0;  // numbers the loads; 0 is no load
        std::uint64_t adLoad = 0;        // the load that brought the ad in the field
    };
    struct SlotView;
    SlotView ViewOf(Slot slot);
    void RequestSlot(Slot slot);
    void LoadSlot(Slot slot, const std::string& adUnitId);
    void OnSlotLoadCompleted(Slot slot, std::uint64_t load,
                             std::shared_ptr<platform::InterstitialAd> ad,
                             const std::optional<platform::AdError>& error);
    // `load` 0: the finished load is not known, and a failure drops the field's ad.
    void SlotLoadFinished(Slot slot, bool loaded, std::uint64_t load);
    void AttachSlotHandlers(Slot slot, const std::shared_ptr<platform::InterstitialAd>& ad);
    void OnSlotOpened(Slot slot);
    void OnSlotClosed(Slot slot);
    void OnSlotShowFailed(Slot slot, const std::string& error);
    void ShowSlot(Slot slot);
    void DestroySlot(Slot slot);
    SlotState staticSlot_;
    SlotState interstitialSlot_;

    // --- Rewarded formats (the rewarded ad and the rewarded interstitial share one machine) ----
    enum class RewardedSlot { Video, Interstitial };
    struct RewardedView;
    RewardedView ViewOf(RewardedSlot slot);
    std::shared_ptr<platform::RewardingAd> AdOf(RewardedSlot slot) const;
    void RequestRewarded(RewardedSlot slot, const std::string& preference);
    void RequestRewardedSlot(RewardedSlot slot);
    void LoadRewardedSlot(RewardedSlot slot, const std::string& adUnitId);
    void OnRewardedLoadCompleted(RewardedSlot slot, std::uint64_t load,
                                 std::shared_ptr<platform::RewardingAd> ad,
                                 const std::optional<platform::AdError>& error);
    void RewardedLoadFinished(RewardedSlot slot, bool loaded, std::uint64_t load);
    void AttachRewardedHandlers(RewardedSlot slot,
                                const std::shared_ptr<platform::RewardingAd>& ad);
    void OnRewardedOpened(RewardedSlot slot);
    void OnRewardedClosed(RewardedSlot slot);
    void OnRewardedShowFailed(RewardedSlot slot, const std::string& error);
    void ShowRewardedSlot(RewardedSlot slot);
    bool CanShowRewarded(RewardedSlot slot) const;
    // Hands a decision to the main-thread dispatcher (to this controller when there is none).
    void HandDecisionToDispatcher();
    // The decision itself, without the wait.
    void DecideNow();
    platform::Routine NoRewardedAdLater();
    // The decision handed to the dispatcher: it outlives the controller and checks it first.
    static platform::Routine DecideForRewardOf(platform::Ref<AdController> controller);
    // Shows the dialogue made from the template `name` for a while.
    platform::Routine DialogueFor(std::string name);
    SlotState rewardedSlot_;
    SlotState rewardedInterstitialSlot_;
    platform::RoutineHandle noRewardRoutine_;

    // App-open ad.
    std::uint64_t openAdLoadsStarted_ = 0;
    std::uint64_t openAdLoad_ = 0;
    void OnOpenAdLoadCompleted(std::uint64_t load, std::shared_ptr<platform::AppOpenAd> ad,
                               const std::optional<platform::AdError>& error);
    void AttachOpenAdHandlers(const std::shared_ptr<platform::AppOpenAd>& ad);
    void OnOpenAdOpened();
    void OnOpenAdClosed();
    void OnOpenAdShowFailed(const std::string& error);
    void SetBlackScreen(bool active);
    // Leaves an app-open show that cannot go on: backdrop down, flag cleared, a new ad asked.
    void AbandonOpenAdShow();
};

// The registered controller when it exists (set and its scene object not destroyed), else nullptr.
AdController* LiveAdController();

// The controller's analytics reporter when both exist; a controller without a live reporter writes
// one warning and gives nullptr, so callers skip their analytics and go on.
analytics::VexaAnalysisManager* LiveReporter();

}  // namespace ads
