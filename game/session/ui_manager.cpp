/*
 * Turns named button presses into ads, reports and engine-wide changes of time and sound. The
 * pause-menu handlers first do their ad and report steps if there is a live ad controller, then
 * the part that needs none. Home goes further: it raises homePending_, shows the loading panel and
 * starts wfs, which loads the menu after a wait or undoes both when the load is refused.
 * ActionButtonAd and ReportArrest hold the shared steps of the one-line handlers.
 */
#include "game/session/ui_manager.hpp"

#include <utility>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/remote_switch.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

namespace {

// Sends nothing without the ad controller or its reporter.
void Report(const std::string& eventName) {
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent(eventName);
}

}  // namespace

UiManager::UiManager() {
    RegisterField("PauseCheck", &UiManager::PauseCheck);
    RegisterField("loadingPanel", &UiManager::loadingPanel);
    using Self = UiManager;
    // The handlers in this table share one signature, so a single loop can register them; another
    // one without parameters needs just a row. Setting_Press takes a string and is therefore
    // registered on its own.
    const std::pair<const char*, void (Self::*)()> plain[] = {
        {"onClickPauseBtn", &Self::onClickPauseBtn},
        {"onClickResumeBtn", &Self::onClickResumeBtn},
        {"onClickHomeBtn", &Self::onClickHomeBtn},
        {"HomePressButton", &Self::HomePressButton},
        {"ShowDocumentButtonAd", &Self::ShowDocumentButtonAd},
        {"ArrestButtonAd", &Self::ArrestButtonAd},
        {"TransferVanButtonAd", &Self::TransferVanButtonAd},
        {"TransferPrisonerButtonAd", &Self::TransferPrisonerButtonAd},
        {"BuyWeaponButtonAd", &Self::BuyWeaponButtonAd},
        {"TransferContrabandButtonAd", &Self::TransferContrabandButtonAd},
        {"ArrestNpc01", &Self::ArrestNpc01},
        {"ArrestNpc02", &Self::ArrestNpc02},
        {"TransferGirlToVan", &Self::TransferGirlToVan},
        {"TransferManToVan", &Self::TransferManToVan},
        {"TransferPrisonersToLabourCamp", &Self::TransferPrisonersToLabourCamp},
        {"ReachVladShop", &Self::ReachVladShop},
        {"ReachStorage", &Self::ReachStorage},
        {"TransferContrabandEvent", &Self::TransferContrabandEvent},
    };
    for (const auto& [name, method] : plain)
        RegisterOperation(name, method);
    RegisterOperation("Setting_Press", &Self::Setting_Press);
}

void UiManager::OnStart() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    controller->ShowBannerAd();
    Report("User_Started_Playing_Gameplay");
    controller->hideNativeBannerAd();
}

// --- Pause menu ---------------------------------------------------------------------------------

void UiManager::onClickPauseBtn() {
    auto& engine = GetEngine();
    if (auto* controller = ads::LiveAdController()) {
        if (RemoteSwitch(engine, "Native_Banner_Ad_Active"))
            controller->showNativeBannerAd();
        if (RemoteSwitch(engine, "Pause_Interstital_Ad_Active"))
            controller->ShowAd(ads::AdType::INTERSTITIAL);
        // Not tied to a switch: the standard banner goes even when the native one was not shown in
        // its place.
        controller->HideBannerAd();
        Report("Pause_Button_Clicked");
    }
    engine.SetTimeScale(1.0);
}

void UiManager::onClickResumeBtn() {
    auto& engine = GetEngine();
    if (auto* controller = ads::LiveAdController()) {
        if (RemoteSwitch(engine, "Banner_Ad_Active"))
            controller->ShowBannerAd();
        if (RemoteSwitch(engine, "Resume_Interstital_Ad_Active"))
            controller->ShowAd(ads::AdType::INTERSTITIAL);
        Report("Resume_Button_Clicked");
        // The native banner is hidden whatever the switches say, while the standard one returns
        // only under its own switch.
        controller->hideNativeBannerAd();
    }
    engine.SetTimeScale(1.0);
    SetSoundPaused(false);
}

void UiManager::onClickHomeBtn() {
    auto& engine = GetEngine();
    if (homePending_) {
        LogInfo("Home pressed again while \"" + std::string(kMenuScene) +
                "\" is loading: only the time scale and the sound are restored");
        engine.SetTimeScale(1.0);
        SetSoundPaused(false);
        return;
    }
    if (auto* controller = ads::LiveAdController()) {
        Report("Home_Button_Clicked");
        controller->hideNativeBannerAd();
        // The standard banner under the native banner's switch, as the game has always done.
        if (RemoteSwitch(engine, "Native_Banner_Ad_Active"))
            controller->ShowBannerAd();
        if (RemoteSwitch(engine, "Home_Interstital_Ad_Active"))
            controller->ShowAd(ads::AdType::INTERSTITIAL);
    }
    // Must come before the routine starts: wfs waits on scaled time, so with the scale of 0 left
    // by Setting_Press("Pause") its wait would not end.
    engine.SetTimeScale(1.0);
    SetSoundPaused(false);
    // Raised before the routine starts, so that a further press takes the short branch above. The
    // refusal below has to undo both the flag and the panel.
    homePending_ = true;
    SetLoadingPanel(true);
    // Refused on an inactive object (a warning says so): the button stays usable.
    if (!StartRoutine(wfs())) {
        homePending_ = false;
        SetLoadingPanel(false);
    }
}

platform::Routine UiManager::wfs() {
    co_await platform::WaitSeconds(kHomeSeconds);
    auto& engine = GetEngine();
    // A load that was accepted is still pending right after this call, which is how the check
    // below tells it from a refused one. After an accepted load homePending_ stays true, so
    // presses in the rest of the frame still count as repeats.
    engine.LoadScene(kMenuScene);
    // A refused load (the menu is missing) gives the gameplay screen back.
    if (!engine.SceneLoadPending()) {
        homePending_ = false;
        SetLoadingPanel(false);
    }
}

void UiManager::Setting_Press(const std::string& type) {
    auto& engine = GetEngine();
    // Accepted without any effect; returning here keeps it from reaching the error at the end.
    if (type == "Setting")
        return;
    if (type == "Pause") {
        if (auto* controller = ads::LiveAdController()) {
            if (RemoteSwitch(engine, "Native_Banner_Ad_Active"))
                controller->showNativeBannerAd();
            if (RemoteSwitch(engine, "Paused_Btn_Ad_Active"))
                controller->ShowAd(ads::AdType::INTERSTITIAL);
            Report("Paused_Button_Clicked");
            controller->HideBannerAd();
        }
        PauseCheck = true;
        // Time stops only after the ad and report steps, and it stops whether or not an ad
        // controller exists. A scale of 0 also holds a wfs that is already waiting.
        engine.SetTimeScale(0.0);
        SetSoundPaused(true);
        return;
    }
    if (type == "Play") {
        // The sound stays paused until onClickResumeBtn.
        engine.SetTimeScale(1.0);
        PauseCheck = false;
        return;
    }
    if (type == "Home") {
        // Gives back the time scale only; the way to the menu is onClickHomeBtn.
        engine.SetTimeScale(1.0);
        return;
    }
    LogError("Error in Value Assign. GamePlayManager");
}

void UiManager::HomePressButton() {
    // Changes neither the sound nor homePending_, and starts no scene load.
    GetEngine().SetTimeScale(1.0);
}

// --- Action buttons -----------------------------------------------------------------------------

void UiManager::ActionButtonAd(const char* remoteSwitch, const char* event) {
    // Shared path of the action buttons. The switch decides on the interstitial alone: with it
    // off, the event is still reported. The gameplay action itself is not started here.
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    if (RemoteSwitch(GetEngine(), remoteSwitch))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    if (event)
        Report(event);
}

void UiManager::ShowDocumentButtonAd() {
    ActionButtonAd("Show_Documents_Ad_Active", "Show_Documents_Btn_Pressed");
}

void UiManager::ArrestButtonAd() {
    // Without an event name this press can lead to an ad but to no report.
    ActionButtonAd("Arrest_Btn_Ad_Active", nullptr);
}

void UiManager::TransferVanButtonAd() {
    ActionButtonAd("Transfer_Van_Btn_Ad_Active", "Transfer_to_Van_Btn_Pressed");
}

void UiManager::TransferPrisonerButtonAd() {
    ActionButtonAd("Transfer_Prisoner_Btn_Ad_Active", nullptr);
}

void UiManager::BuyWeaponButtonAd() {
    // Reported on the press itself; whether a weapon was really handed over is not checked.
    ActionButtonAd("Buy_Weapon_Btn_Ad_Active", "Bought_Weapon_Vlad_Shop_Day_03");
}

void UiManager::TransferContrabandButtonAd() {
    ActionButtonAd("Transfer_Contraband_Btn_Ad_Active", "Transfer_Contraband_Btn_Pressed");
}

// --- Story milestones ---------------------------------------------------------------------------

void UiManager::ReportArrest(void (analytics::VexaAnalysisManager::*report)(int),
                             std::string_view name, std::string_view logSuffix) {
    // The member pointer lets both arrest handlers share these steps and differ only in the report
    // they call. The controller is checked first, so without one the missing day manager is not
    // warned about either.
    if (!ads::LiveAdController())
        return;
    auto* days = DayManager::instance.Get();
    if (!days) {
        LogWarning("UiManager." + std::string(name) +
                   ": no day manager is registered, so there is no current day; not reported");
        return;
    }
    if (auto* reporter = ads::LiveReporter())
        (reporter->*report)(days->currentLevel);
    // Written even when there was no reporter to send to. On level 3 ArrestNpc01 logs
    // "3_Arrested_Npc_01".
    LogInfo(std::to_string(days->currentLevel) + std::string(logSuffix));
}

void UiManager::ArrestNpc01() {
    ReportArrest(&analytics::VexaAnalysisManager::ArrestNpc01, "ArrestNpc01", "_Arrested_Npc_01");
}

void UiManager::ArrestNpc02() {
    ReportArrest(&analytics::VexaAnalysisManager::ArrestNpc02, "ArrestNpc02", "_Arrested_Npc_02");
}

// The "Day_03" in these names is part of the event names, whatever the day.
void UiManager::TransferGirlToVan() {
    Report("Transferred_Female_NPC_To_Van_Day_03");
}

void UiManager::TransferManToVan() {
    Report("Transferred_Male_NPC_To_Van_Day_03");
}

void UiManager::TransferPrisonersToLabourCamp() {
    Report("Prisoners_Transferred_Labour_Camp_Day_03");
}

void UiManager::ReachVladShop() {
    Report("Reached_Vlad_Shop_Day_03");
}

void UiManager::ReachStorage() {
    Report("Reached_Storage_Day_03");
}

void UiManager::TransferContrabandEvent() {
    Report("Transferred_Contraband_Day_03");
}

// --- Helpers ------------------------------------------------------------------------------------

void UiManager::SetSoundPaused(bool paused) {
    // An engine without an audio system is left as it is; pausing then affects time only.
    if (auto* audio = GetEngine().GetSystem<platform::AudioSystem>())
        audio->SetOutputPaused(paused);
}

void UiManager::SetLoadingPanel(bool active) {
    // The panel is optional: without it home still works, only with nothing shown during the wait.
    if (auto* panel = loadingPanel.Get())
        panel->SetActive(active);
}

}  // namespace game
