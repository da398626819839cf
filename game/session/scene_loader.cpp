/*
 * Ties the menu's controls to ads, analytics, scene loading and outgoing addresses. Play goes
 * through StartGame, which sets a pending flag, shows the loading panel and starts a routine that
 * requests the ad, waits and then loads the gameplay scene. The exit panel's two operations swap
 * the banner and the native banner in opposite directions. Ad steps look the controller up afresh
 * in each operation, so it may appear or vanish between them.
 */
#include "game/session/scene_loader.hpp"

#include <string_view>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/http_address.hpp"
#include "platform/device/url_opener.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"

namespace game {

namespace {

// A switch the service does not provide, or no service at all, reads false.
bool RemoteSwitch(platform::Engine& engine, std::string_view name) {
    auto* service = engine.GetSystem<platform::RemoteConfigService>();
    return service && service->GetBool(name);
}

// Sends nothing without the ad controller or its reporter.
void Report(const std::string& eventName) {
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent(eventName);
}

// An unset panel costs a warning naming the field, such as sceneLoader.exitPanel, and the calling
// operation carries on.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active,
               const sceneLoader& owner, std::string_view field) {
    if (auto* o = object.Get())
        o->SetActive(active);
    else
        owner.LogWarning("sceneLoader." + std::string(field) + " is not set");
}

}  // namespace

sceneLoader::sceneLoader() {
    RegisterField("loadingPanel", &sceneLoader::loadingPanel);
    RegisterField("exitPanel", &sceneLoader::exitPanel);
    using Self = sceneLoader;
    const std::pair<const char*, void (Self::*)()> plain[] = {
        {"ShowAdsOnStart", &Self::ShowAdsOnStart},
        {"ClearSaved", &Self::ClearSaved},
        {"StartNewGame", &Self::StartNewGame},
        {"ContinueGame", &Self::ContinueGame},
        {"StartGame", &Self::StartGame},
        {"ShowInterstitialAd", &Self::ShowInterstitialAd},
        {"RateUs", &Self::RateUs},
        {"MoreGames", &Self::MoreGames},
        {"ExitGame", &Self::ExitGame},
        {"ExitPanelOn", &Self::ExitPanelOn},
        {"OnExitNo", &Self::OnExitNo},
        {"ShopBtnClicked", &Self::ShopBtnClicked},
    };
    for (const auto& [name, method] : plain)
        RegisterOperation(name, method);
    // Registered apart from the table because it takes two strings, while the table's pointer type
    // fits only methods without parameters.
    RegisterOperation("OpenURL", &Self::OpenURL);
}

void sceneLoader::OnStart() {
    ShowAdsOnStart();
}

void sceneLoader::ShowAdsOnStart() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    controller->ShowAdIfAvailable();
    controller->CheckMyInternet();
    controller->ShowBannerAd();
    Report("GameplayStart");
    controller->hideNativeBannerAd();
}

void sceneLoader::ClearSaved() {
    auto& settings = GetEngine().Settings();
    settings.DeleteKey(kSavedDayKey);
    settings.Save();
}

// Takes the same path as ContinueGame and leaves the saved day alone; ClearSaved is the separate
// operation that deletes it.
void sceneLoader::StartNewGame() {
    StartGame();
}

void sceneLoader::ContinueGame() {
    StartGame();
}

void sceneLoader::StartGame() {
    if (loadPending_) {
        LogInfo("Play pressed again while \"" + std::string(kGameplayScene) +
                "\" is loading: ignored");
        return;
    }
    // Set before the routine starts, so a second press during the wait is turned away above. Only
    // a refused load clears it again.
    loadPending_ = true;
    SetActive(loadingPanel, true, *this, "loadingPanel");
    StartRoutine(LoadSceneWithAds());
}

platform::Routine sceneLoader::LoadSceneWithAds() {
    // Requested before the wait, so the ad gets the 8 seconds during which the loading panel is
    // up.
    ShowInterstitialAd();
    co_await platform::WaitSeconds(kStartSeconds);
    auto& engine = GetEngine();
    engine.LoadScene(kGameplayScene);
    // A refused load (the scene is missing) leaves the menu usable again.
    if (!engine.SceneLoadPending()) {
        loadPending_ = false;
        SetActive(loadingPanel, false, *this, "loadingPanel");
    }
}

void sceneLoader::ShowInterstitialAd() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    // The remote switch governs only the ad; Game_Started is reported whether it reads true or
    // false.
    if (RemoteSwitch(GetEngine(), "Play_Interstital_Ad_Active"))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    Report("Game_Started");
}

void sceneLoader::RateUs() {
    OpenURL(storePageUrl, "Rate_Us_Btn_Clicked");
}

void sceneLoader::MoreGames() {
    OpenURL(developerPageUrl, "More_Games_Btn_Clicked");
}

void sceneLoader::OpenURL(const std::string& url, const std::string& eventName) {
    // Reported before the opener is looked up, so the press counts even when the address cannot be
    // opened.
    Report(eventName);
    auto* opener = GetEngine().GetSystem<platform::UrlOpener>();
    if (!opener) {
        LogError("cannot open \"" + platform::AddressForLog(url) +
                 "\": the platform has no way to open addresses");
        return;
    }
    // The opener checks the address and logs why it refuses one.
    opener->Open(url);
}

void sceneLoader::ExitGame() {
    GetEngine().Quit();
}

void sceneLoader::ExitPanelOn() {
    SetActive(exitPanel, true, *this, "exitPanel");
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    LogInfo("Exit_Button_Pressed");
    Report("Exit_Panel_Click");
    // A false switch, which is also what a missing service gives, leaves the native banner
    // unrequested, yet the ordinary banner is hidden regardless.
    if (RemoteSwitch(GetEngine(), "Native_Banner_Ad_Active"))
        controller->showNativeBannerAd();
    controller->HideBannerAd();
}

void sceneLoader::OnExitNo() {
    SetActive(exitPanel, false, *this, "exitPanel");
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    // Mirrors ExitPanelOn: hiding the native banner is unconditional here, while bringing the
    // ordinary one back depends on its own switch.
    controller->hideNativeBannerAd();
    if (RemoteSwitch(GetEngine(), "Banner_Ad_Active"))
        controller->ShowBannerAd();
}

void sceneLoader::ShopBtnClicked() {
    Report("Shop_Btn_Clicked");
}

}  // namespace game
