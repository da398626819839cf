/*
 * Answers small questions about connectivity, installed packages and the rating prompt, and resets
 * the shared ad switches. The engine is passed into each query and asked for the system it needs;
 * a missing system gives false or no action. The rating answer lives in the engine settings, so it
 * is separate from the static fields that the reset covers.
 */
#include "ads/ad_constants.hpp"

#include "ads/ad_controller.hpp"
#include "platform/device/application.hpp"
#include "platform/device/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/installed_packages.hpp"

namespace ads {

bool AdConstants::GetInternetStatus(platform::Engine& engine) {
    // The flag is tested first, so the device isn't asked while it is false, which is also its
    // starting value.
    return isInternetAvaialble && isInternetReachable(engine);
}

bool AdConstants::isInternetReachable(platform::Engine& engine) {
    const auto* device = engine.GetSystem<platform::Device>();
    return device && device->IsReachable();
}

bool AdConstants::IsCurrentPackageAvailable(platform::Engine& engine,
                                            std::string_view packageName) {
    const auto* packages = engine.GetSystem<platform::InstalledPackages>();
    return packages && packages->IsInstalled(packageName);
}

void AdConstants::EnableGC(platform::Engine& engine) {
    if (auto* application = engine.GetSystem<platform::Application>()) {
        application->Gc().SetMode(platform::GcMode::Enabled);
        application->Gc().Collect();
    }
}

bool AdConstants::shouldDisplayRateMenu(platform::Engine& engine) {
    return engine.Settings().GetInt("RATE_KEY", 1) == 1;
}

void AdConstants::userHasRatedApp(platform::Engine& engine) {
    engine.Settings().SetInt("RATE_KEY", 0);
    engine.Settings().Save();
    // With 0 stored, shouldDisplayRateMenu returns false; a missing key reads as 1 and returns
    // true. The answer is saved before the banner is touched, so it is kept even without a
    // controller.
    if (auto* controller = LiveAdController())
        controller->DestroyBannerAd(BannerAdTypes::BANNER);
}

std::string AdConstants::Colorize(std::string_view text, std::string_view color, bool bold) {
    // Tags close in reverse order: "Hi", "red" and bold give <color=red><b>Hi</b></color>.
    std::string out = "<color=" + std::string(color) + ">";
    if (bold)
        out += "<b>";
    out += text;
    if (bold)
        out += "</b>";
    out += "</color>";
    return out;
}

void AdConstants::RestoreInitialValues() {
    // These values repeat the initializers in the class, so a changed default or a new field must
    // be entered in both places.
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
