// How the ad controller brings the plugin up: companions when created, then, before the first
// frame, connectivity, the optional remote configuration fetch, device settings, consent, SDK
// initialization and the first loads; plus the focus reaction and the small start-up operations.

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/ad_service_consent_controller.hpp"
#include "ads/banner_bg_manager.hpp"
#include "ads/cross_promo_manager.hpp"
#include "ads/device_settings_manager.hpp"
#include "ads/inapp_review_manager.hpp"
#include "ads/main_thread_dispatcher_behaviour.hpp"
#include "ads/network.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/remote_config_service.hpp"

namespace ads {

// --- When created and before the first frame --------------------------------------------------

void AdController::TakeCompanions() {
    crossPromoManager = Object().GetBehaviour<CrossPromoManager>();
    if (showBannerBackground) {
        // A background manager already on the object is reused, and one is added only if there is
        // none, so this step does not create a second.
        auto* background = Object().GetBehaviour<BannerBgManager>();
        bannerBGScript = background ? background : &Object().AddBehaviour<BannerBgManager>();
    }
    // If nothing is spawned, remoteDeviceSettings is not set here, and InitializeAdNetwork warns
    // and goes on when it finds no manager.
    if (auto* settings = GetEngine().Spawn(DeviceSettingsManager::kTemplateName, &Object()))
        remoteDeviceSettings = settings->GetBehaviour<DeviceSettingsManager>();
}

void AdController::OnStart() {
    // A duplicate is on its way out; the registered controller does the start-up.
    if (!isRegistered_)
        return;
    if (auto* device = GetEngine().GetSystem<platform::Device>())
        device->SetSleepTimeout(platform::Device::kNeverSleep);
    iapInstance = Object().GetBehaviour<InappReviewManager>();
    // The answer may come after the controller has gone with its scene. The callback therefore
    // holds a Ref and looks the controller up when it runs, instead of capturing this.
    platform::Ref<AdController> self(this);
    Network::IsAvailable(GetEngine(), [self](ConnectionResult result) {
        if (auto* controller = self.Get())
            controller->OnInternetProcessComplete(result);
    });
}

// Start-up continues from here with or without a connection; the result is only logged at this
// point, and InitializeAdNetwork asks for the internet status again.
void AdController::OnInternetProcessComplete(ConnectionResult result) {
    LogInfo(result == ConnectionResult::Working ? "------Internet Available------"
                                                : "------No Internet Available------");
    AdConstants::shouldShowRateMenu = AdConstants::isInternetAvaialble;
    // Made before any ad is initialized, so that HandDecisionToDispatcher finds it when a rewarded
    // ad closes and the decision does not depend on the controller staying alive.
    MainThreadDispatcherBehaviour::CreateIfMissing(GetEngine());
    if (useRemoteConfig)
        FetchCloud();
    else
        InitializeAdNetwork();
}

// --- Device settings, consent and SDK initialization ------------------------------------------

void AdController::InitializeAdNetwork() {
    if (auto* settings = remoteDeviceSettings.Get()) {
        // Settings that cannot be applied must not stop start-up: the exception is logged, and
        // consent and ads go on with the device settings not applied.
        try {
            settings->GetJson(jsonDefaultValue);
        } catch (const std::exception& e) {
            LogError(std::string("Device settings not applied: ") + e.what());
        }
    } else {
        LogWarning(
            "AdController has no device settings manager (remoteDeviceSettings): device "
            "settings not applied");
    }
    // OnLowMemoryWarning passes nothing on until this flag is set, so warnings that arrive earlier
    // in start-up are ignored.
    if (!lowMemoryHandled_)
        lowMemorySubscribed_ = true;
    // Called before the consent and SDK steps, so it does not wait for an answer from either.
    LoadNextSceneMethod();

    if (!AdConstants::GetInternetStatus(GetEngine())) {
        // Offline, ads are initialized at once if consent already allows them, and consent is
        // gathered in both cases. When OnConsentGathered then calls InitializeAdService again, its
        // _isInitialized check makes the second call harmless.
        if (ConsentAllowsAds())
            InitializeAdService();
        InitializeAdServiceConsent();
        return;
    }

    deviceIds.push_back(android_TestingDeviceId);
    if (auto* sdk = GetEngine().GetSystem<platform::AdSdk>()) {
        // The adapters are told of consent before it is gathered, as the networks have always
        // been set up here.
        auto& mediation = sdk->Mediation();
        mediation.SetHarborHasUserConsent(true);
        mediation.SetLumenConsentStatus(true);
        mediation.SetQuillGdprConsent(true);
        mediation.SetSableGdprStatus(true, "v1.0.0");

        // The configuration, with the test device ids, is handed over before Initialize is called.
        platform::RequestConfiguration configuration;
        configuration.tagForChildDirectedTreatment = platform::ChildDirectedTreatment::Unspecified;
        configuration.testDeviceIds = deviceIds;
        sdk->SetRequestConfiguration(std::move(configuration));
        // Nothing waits for this completion. The first loads depend on the separate call in
        // InitializeAdService, which is made once consent allows ads.
        sdk->Initialize([](const platform::InitializationStatus&) {});
        [[maybe_unused]] const platform::AdRequest dropped = CreateAdRequest();
    } else {
        LogWarning("AdController: no ad SDK in this run; ads stay off");
    }
    InitializeAdServiceConsent();
}

// A missing consent controller counts as no consent, so callers need no null check of their own.
bool AdController::ConsentAllowsAds() const {
    const auto* consent = _consentController.Get();
    return consent && consent->CanRequestAds();
}

void AdController::InitializeAdServiceConsent() {
    LogInfo("Ad Service gathering consent.");
    auto* consent = _consentController.Get();
    if (!consent) {
        LogWarning(
            "AdController has no consent controller (_consentController): consent not "
            "gathered, ads not requested");
        // OnConsentGathered is never reached on this path, so no ad initialization follows from
        // here.
        return;
    }
    platform::Ref<AdController> self(this);
    consent->GatherConsent([self](const std::string& error) {
        if (auto* controller = self.Get())
            controller->OnConsentGathered(error);
    });
}

void AdController::OnConsentGathered(const std::string& error) {
    // An error is logged but does not decide anything. The consent controller is asked in either
    // case, so ads can still start after a failed gathering if it allows them.
    if (!error.empty())
        LogError("Failed to gather consent with error: " + error);
    else
        LogInfo("Ad Service consent updated");
    if (ConsentAllowsAds())
        InitializeAdService();
}

void AdController::InitializeAdService() {
    // The optional has three states: empty before the first attempt, false while the SDK
    // initializes, true when it is done. Testing for a value, not for true, also turns away a call
    // that comes while initialization is running.
    if (_isInitialized.has_value())
        return;
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    // Returns before _isInitialized is set, so a later call can try again if an SDK is present by
    // then.
    if (!sdk) {
        LogWarning("AdController: no ad SDK in this run; ads stay off");
        return;
    }
    _isInitialized = false;
    LogInfo("Ad Service Initializing.");
    // Fetched here because the callback below must not ask the controller for its engine on the
    // worker thread.
    platform::Engine* engine = &GetEngine();
    platform::Ref<AdController> self(this);
    // Runs on the SDK's worker thread: nothing of the controller is touched there.
    sdk->Initialize([engine, self](const platform::InitializationStatus& status) {
        // The status is copied into the posted function, since the reference may no longer be
        // valid when that function runs.
        engine->Dispatcher().Post([self, status] {
            if (auto* controller = self.Get())
                controller->HandleInitCompleteAction(status);
            else
                _isInitialized = true;
        });
    });
}

// An adapter that is not ready is logged and nothing more; initialization counts as complete and
// the first loads start regardless.
void AdController::HandleInitCompleteAction(const platform::InitializationStatus& status) {
    for (const auto& adapter : status.adapters) {
        if (adapter.state == platform::AdapterState::NotReady)
            LogInfo("------ Adapter: " + adapter.name + " not ready. ------");
        else
            LogInfo("------ Adapter: " + adapter.name + " is initialized. ------");
    }
    LogInfo("------ ADS INITIALIZING COMPLETED SUCCESSFULLY -------");
    _isInitialized = true;
    LoadAds();
}

// --- The first loads --------------------------------------------------------------------------

void AdController::LoadAds() {
    // Two independent routines, so the ten-second wait of the report does not hold back the ads.
    StartRoutine(ReportDeviceSettingsLater());
    StartRoutine(LoadFirstAds());
}

platform::Routine AdController::ReportDeviceSettingsLater() {
    co_await platform::WaitRealSeconds(10.0);
    // Looked up after the wait, so the reporter is the one that exists at the time of the report.
    // If there is none, the report is skipped.
    auto* reporter = analytics::VexaAnalysisManager::Instance.Get();
    if (!reporter)
        co_return;
    reporter->DeviceSettings(std::string(Name(deviceSettingMode)));
    if (!deviceModel.empty() && !deviceGraphicsMemory.empty())
        reporter->checkGraphicMemory(deviceModel, deviceGraphicsMemory);
}

platform::Routine AdController::LoadFirstAds() {
    // On a low-end device or with limited ads the routine ends before its first wait: it loads
    // nothing and leaves canShowAds and isFirstAdsFlowdone as they are.
    if (AdConstants::isLowEndDevice || AdConstants::limitAds)
        co_return;
    co_await platform::WaitRealSeconds(2.0);
    // Both flags are set before the first load. With the flow marked as done, a rewarded load that
    // finishes or is refused no longer starts a static load as its next step. Counted from the
    // start of the routine, the interstitial is requested after 2 seconds and the static ad after
    // 4.
    canShowAds = true;
    isFirstAdsFlowdone = true;
    OptionalLog("------ Full-screen ads may be shown from now on -------");
    LoadAd(AdType::INTERSTITIAL);
    co_await platform::WaitRealSeconds(2.0);
    LoadAd(AdType::STATIC);
    co_await platform::WaitRealSeconds(2.0);
}

// --- Focus and low memory ---------------------------------------------------------------------

void AdController::OnFocusChanged(bool hasFocus) {
    if (!isRegistered_)
        return;
    if (!hasFocus) {
        LogInfo("=============== GAME PAUSED ===================");
        return;
    }
    LogInfo("=============== GAME UNPAUSED ===================");
    // With the OnResume method the decision waits for the game to regain focus after the ad was
    // closed, and then for the delay inside DecideForReward.
    if (rewardMethod == RewardsMethod::OnResume && AdConstants::isRewardedAdClosed)
        StartRoutine(DecideForReward());
    // Without a remote configuration service, regaining focus shows no app-open ad; with one, the
    // setting is read anew each time.
    const auto* remote = GetEngine().GetSystem<platform::RemoteConfigService>();
    if (remote && remote->GetBool("AppOpen_Ad_Active"))
        ShowAd(AdType::OPEN_AD);
}

void AdController::OnLowMemoryWarning() {
    if (isRegistered_ && lowMemorySubscribed_)
        OnLowMemory();
}

// --- Small operations -------------------------------------------------------------------------

void AdController::CheckMyInternet() {
    // A separate check that only logs its result; it does not restart or continue start-up.
    platform::Ref<AdController> self(this);
    Network::IsAvailable(GetEngine(), [self](ConnectionResult result) {
        if (auto* controller = self.Get())
            controller->OnInternetResponse(result);
    });
}

void AdController::OnInternetResponse(ConnectionResult result) {
    LogInfo(result == ConnectionResult::Working ? "Internet Available" : "Internet Not Available");
}

void AdController::LowDeviceCheck() {
    if (useRemoteConfig)
        FetchCloud();
}

// The rewarded loads take their request from here too, so anything added to it would reach them as
// well.
platform::AdRequest AdController::CreateAdRequest() {
    return {};
}

void AdController::OpenAdInspector() {
    LogInfo("Opening ad Inspector.");
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning("AdController: no ad SDK in this run; no ad inspector");
        return;
    }
    platform::Engine* engine = &GetEngine();
    platform::Ref<AdController> self(this);
    // The controller is looked up and used inside the posted function, not in the SDK's callback.
    // The error is moved into that function because it is needed after the callback has returned.
    sdk->OpenAdInspector([engine, self](std::optional<platform::AdError> error) {
        engine->Dispatcher().Post([self, error = std::move(error)] {
            auto* controller = self.Get();
            if (!controller)
                return;
            if (error)
                controller->LogInfo("Ad Inspector failed to open with error: " + error->ToString());
            else
                controller->LogInfo("Ad Inspector opened successfully.");
        });
    });
}

void AdController::OpenPrivacyOptions() {
    auto* consent = _consentController.Get();
    if (!consent) {
        LogWarning(
            "AdController has no consent controller (_consentController): no privacy options "
            "form");
        return;
    }
    platform::Ref<AdController> self(this);
    consent->ShowPrivacyOptionsForm([self](const std::string& error) {
        auto* controller = self.Get();
        if (!controller)
            return;
        if (!error.empty())
            controller->LogError("Failed to show consent privacy form with error: " + error);
        else
            controller->LogInfo("Privacy form opened successfully.");
    });
}

std::string AdController::GetAndroidAppId() {
    return androidID;
}

std::string AdController::GetIOSAppId() {
    return iosId;
}

void AdController::SetAdNetworkIds() {}

// --- Operations by name -----------------------------------------------------------------------

void AdController::RegisterStartupOperations() {
    using Self = AdController;
    // The names are strings apart from the methods, so renaming a method leaves the name that
    // callers use unchanged. The pointer type admits only methods without parameters that return
    // nothing.
    const std::pair<const char*, void (Self::*)()> plain[] = {
        {"InitializeAdServiceConsent", &Self::InitializeAdServiceConsent},
        {"InitializeAdService", &Self::InitializeAdService},
        {"LoadAds", &Self::LoadAds},
        {"FetchCloud", &Self::FetchCloud},
        {"FetchDataAsync", &Self::FetchDataAsync},
        {"FetchKeysFromCloud", &Self::FetchKeysFromCloud},
    };
    for (const auto& [name, method] : plain)
        RegisterOperation(name, method);
}

}  // namespace ads
