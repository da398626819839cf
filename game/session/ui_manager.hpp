#pragma once
// The behaviour behind the gameplay screen's buttons: pause, resume, settings and home (back to
// the menu), the action buttons that ask for an interstitial and report the action, and the story
// milestones that only report. Every operation is public and is reached through the scene's
// bindings; a button usually also calls the gameplay operation it really performs.
//
// Pause is engine-wide: the global time scale (0 while paused) and the sound output's pause. The
// pause button's bindings must run onClickPauseBtn before Setting_Press("Pause"): the first one
// writes time scale 1, the second one pauses.
//
// Every ad and analytics step runs only while the ad controller exists; without it the buttons
// still change the time scale, the sound pause and the scene.

#include <string>
#include <string_view>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"

namespace analytics {
class VexaAnalysisManager;
}

namespace platform {
class SceneObject;
}

namespace game {

class UiManager : public platform::Behaviour {
  public:
    // Seconds of scaled time from pressing home to loading the menu.
    static constexpr double kHomeSeconds = 8.0;
    static constexpr const char* kMenuScene = "MainMenu";

    UiManager();

    // True while the game is paused through Setting_Press("Pause").
    bool PauseCheck = false;

    // --- Set in the scene ----------------------------------------------------------------------
    // Shown from pressing home until the menu loads (optional).
    platform::Ref<platform::SceneObject> loadingPanel;

    // Before the first frame: the banner, "User_Started_Playing_Gameplay", the native banner
    // hidden (with the ad controller only).
    void OnStart() override;

    // --- Pause menu ----------------------------------------------------------------------------
    // Ads and the report, then time scale 1: the pause itself is Setting_Press("Pause").
    void onClickPauseBtn();
    // Ads and the report, then time scale 1 and the sound output un-paused.
    void onClickResumeBtn();
    // Ads and the report, time scale 1, sound un-paused, and the menu kHomeSeconds later. A press
    // while that load is pending asks for no ad, reports nothing and starts no second load; it
    // only restores the time scale and the sound, so that a pause meanwhile cannot hold the load.
    void onClickHomeBtn();
    // "Setting", "Pause", "Play" or "Home", compared exactly; anything else is logged as an error.
    void Setting_Press(const std::string& type);
    void HomePressButton();

    // --- Action buttons: the action's remote switch, an interstitial, the action's event --------
    void ShowDocumentButtonAd();
    void ArrestButtonAd();
    void TransferVanButtonAd();
    void TransferPrisonerButtonAd();
    void BuyWeaponButtonAd();
    void TransferContrabandButtonAd();

    // --- Story milestones (reports only) -------------------------------------------------------
    // The arrests carry the current day; without a registered day manager they are skipped with
    // a warning.
    void ArrestNpc01();
    void ArrestNpc02();
    void TransferGirlToVan();
    void TransferManToVan();
    void TransferPrisonersToLabourCamp();
    void ReachVladShop();
    void ReachStorage();
    void TransferContrabandEvent();

    // Home was pressed and the menu has not loaded yet.
    bool HomePending() const { return homePending_; }

  private:
    // `event` nullptr: the action reports nothing.
    void ActionButtonAd(const char* remoteSwitch, const char* event);
    void ReportArrest(void (analytics::VexaAnalysisManager::*report)(int), std::string_view name,
                      std::string_view logSuffix);
    void SetSoundPaused(bool paused);
    void SetLoadingPanel(bool active);
    // Waits kHomeSeconds of scaled time, then loads the menu as the only scene.
    platform::Routine wfs();

    bool homePending_ = false;
};

}  // namespace game
