#include "content/ad_controller_placement.hpp"

#include "ads/ad_controller.hpp"
#include "ads/ad_service_consent_controller.hpp"
#include "ads/banner_bg_manager.hpp"
#include "ads/garbage_memory_manager.hpp"
#include "ads/inapp_review_manager.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "content/ad_panels.hpp"
#include "content/cross_promotions.hpp"
#include "content/rate_dialog.hpp"
#include "content/remote_config_defaults.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/safe_area_helper.hpp"

namespace content {

namespace {

// Banner backgrounds are drawn only when this is on; the frame then keeps to the safe area.
constexpr bool kBannerBackgrounds = false;

void PlaceBanners(ads::AdController& controller) {
    controller.ANDROID_Banner = "checkpoint-banner";
    controller.ANDROID_NativeBanner = "checkpoint-native-banner";
    // The screens keep a band clear for each banner: the top centre for the strip banners (the
    // world shows there, and no control), the bottom right for the medium rectangle of the pause
    // and exit panels, whose controls sit on the left.
    controller.banner_Position = 0;
    controller.adaptiveBannerPosition = 0;
    controller.nativebannerPosition = 5;
    controller.showBannerBackground = kBannerBackgrounds;
    if (!kBannerBackgrounds)
        return;
    auto& object = controller.Object();
    auto& background = object.AddBehaviour<ads::BannerBgManager>();
    background.ScreenSafeArea = &object.AddBehaviour<platform::SafeAreaHelper>();
}

void PlaceFullScreenAds(ads::AdController& controller) {
    controller.ANDROID_Static = "checkpoint-static";
    controller.ANDROID_Interstitial = "checkpoint-interstitial";
    controller.ANDROID_OPEN_ADS = "checkpoint-app-open";
    // Paid values go to the analytics reporter and its revenue totals.
    controller.sendAdPaidEvents = true;
    AddBlackScreen(controller);
}

void PlaceRewardedAds(ads::AdController& controller) {
    controller.ANDROID_Rewarded = "checkpoint-rewarded";
    controller.ANDROID_Rewarded_Interstitial = "checkpoint-rewarded-interstitial";
    controller.internetNotAvailable = std::string(kInternetNotAvailable);
    controller.rewardedAdNotAvailable = std::string(kRewardedAdNotAvailable);
    AddRewardAdsCounter(controller);
    AddRewardConfirmationPanel(controller);
}

}  // namespace

ads::AdController& PlaceAdController(platform::Engine& engine) {
    auto& object = engine.CreateObject("AdController");
    auto& controller = object.AddBehaviour<ads::AdController>();
    auto& reporter = object.AddBehaviour<analytics::VexaAnalysisManager>();
    reporter.analyticsType = analytics::AnalyticsType::CLOUD;
    controller.fbhandler = &reporter;
    controller._consentController = &object.AddBehaviour<ads::AdServiceConsentController>();
    // The switches and the device settings come from the remote configuration; the shipped
    // document stands in when the fetch fails.
    controller.useRemoteConfig = true;
    controller.remoteConfigJsonVariablsName = kDeviceSettingsKey;
    const auto* device = engine.GetSystem<platform::Device>();
    controller.jsonDefaultValue =
        ShippedDeviceSettings(device ? device->Platform() : platform::RuntimePlatform::Android);
    AddAdsCounterPanel(controller);
    PlaceFullScreenAds(controller);
    PlaceRewardedAds(controller);
    // Collections in small steps for the whole run, beside the controller that outlives scenes.
    object.AddBehaviour<ads::GarbageMemoryManager>();
    PlaceBanners(controller);
    object.AddBehaviour<ads::InappReviewManager>();
    object.AddBehaviour<ReviewDialogOpener>();
    // House promotions stand in for the full-screen ads that are not there.
    PlaceCrossPromoManager(controller);
    return controller;
}

}  // namespace content
