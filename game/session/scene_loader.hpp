#pragma once
// The main menu's behaviour: the start-of-menu ads, starting a new or continued game, the store
// pages and the exit panel. Its operations are called by the menu's controls (scene bindings).
//
// Every ad and analytics step runs only while the ad controller exists; without it the menu does
// everything else the same and shows or reports nothing.

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace platform {
class SceneObject;
}

namespace game {

class sceneLoader : public platform::Behaviour {
  public:
    // Seconds of scaled time from pressing play to loading the gameplay scene.
    static constexpr double kStartSeconds = 8.0;
    static constexpr const char* kGameplayScene = "GameplayFinal 1";
    static constexpr const char* kSavedDayKey = "CurrentLevel";

    sceneLoader();

    // --- Set in the scene ----------------------------------------------------------------------
    // Shown while the gameplay scene is being prepared.
    platform::Ref<platform::SceneObject> loadingPanel;
    // The exit confirmation panel.
    platform::Ref<platform::SceneObject> exitPanel;
    // The store page of this game (RateUs) and of the publisher's other games (MoreGames).
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.vexa.checkpoint";
    std::string developerPageUrl = "https://play.google.com/store/apps/developer?id=Vexa";

    // Before the first frame: runs ShowAdsOnStart.
    void OnStart() override;

    // --- Operations (menu controls and scene bindings) -----------------------------------------
    void ShowAdsOnStart();
    // Deletes the saved day and saves; the coins and every other stored value stay.
    void ClearSaved();
    void StartNewGame();
    void ContinueGame();
    // Shows the loading panel and loads the gameplay scene kStartSeconds later. A press while that
    // load is pending is ignored: one press, one interstitial, one "Game_Started", one load.
    void StartGame();
    void ShowInterstitialAd();
    void RateUs();
    void MoreGames();
    // Reports `eventName` (with the ad controller), then opens `url` through the platform when it
    // is an http, https, market or itms-apps address; any other text is refused and logged.
    void OpenURL(const std::string& url, const std::string& eventName);
    // Quits the application after the current frame.
    void ExitGame();
    void ExitPanelOn();
    void OnExitNo();
    void ShopBtnClicked();

    // A gameplay load is pending (play was pressed and the scene has not changed yet).
    bool LoadPending() const { return loadPending_; }

    // Shows the interstitial at once, waits kStartSeconds, loads the gameplay scene.
    platform::Routine LoadSceneWithAds();

  private:
    bool loadPending_ = false;
};

}  // namespace game
