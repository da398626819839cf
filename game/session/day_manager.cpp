/*
 * Runs the days as an index into `levels`. Start-up restores the saved index; the trigger volume
 * schedules LoadNextLevel, which moves the index on and activates that day, and NextDay saves it a
 * second later. An index equal to the number of days means completed, so a record is read only
 * after Level or Completed has checked the upper bound. The coin flow is separate: RewardCoins
 * sets coinsOpen, and DeliverCoins pays only while it is set.
 */
#include "game/session/day_manager.hpp"

#include <string>

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "game/session/player_lookup.hpp"
#include "game/session/remote_switch.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/collider.hpp"

namespace game {

namespace {
constexpr const char* kCurrentLevelKey = "CurrentLevel";
constexpr int kWeaponDay = 4;  // the fifth day
constexpr std::int64_t kRewardCoins = 10;
}  // namespace

std::string FieldText(const DayManager::LevelInfo& level) {
    return "{" + platform::FieldText(level.levelObject) + ", " +
           platform::FieldText(level.spawnPoint) + "}";
}

DayManager::DayManager() {
    RegisterField("player", &DayManager::player);
    RegisterField("OfficerComponent", &DayManager::OfficerComponent);
    RegisterField("videoPlayer", &DayManager::videoPlayer);
    RegisterField("levels", &DayManager::levels);
    RegisterField("currentLevel", &DayManager::currentLevel);
    RegisterField("coinsOpen", &DayManager::coinsOpen);
    RegisterField("NavigationObject", &DayManager::NavigationObject);
    RegisterField("completedPanel", &DayManager::completedPanel);
    // OnVolumeEnter schedules this operation by its name, so the two strings must stay the same.
    RegisterOperation("LoadNextLevel", &DayManager::LoadNextLevel);
    RegisterOperation("SetActiveLevel", &DayManager::SetActiveLevel);
    RegisterOperation("SetPlayerSpawnPosition", &DayManager::SetPlayerSpawnPosition);
    RegisterOperation("ResetLevel", &DayManager::ResetLevel);
    RegisterOperation("GiveAllWeaponAndAmmo", &DayManager::GiveAllWeaponAndAmmo);
    RegisterOperation("ShowInterstitial", &DayManager::ShowInterstitial);
    RegisterOperation("RewardCoins", &DayManager::RewardCoins);
    RegisterOperation("GiveRewardOnVideoAds", &DayManager::GiveRewardOnVideoAds);
}

const DayManager::LevelInfo* DayManager::Level(int index, const char* use) const {
    // A negative index has to be refused before the cast to size_t, where -1 would become a huge
    // number. With five days, 0 to 4 give a record, while 5 gives the warning and nullptr, so
    // callers must test the result.
    if (index >= 0 && index < static_cast<int>(levels.size()))
        return &levels[static_cast<std::size_t>(index)];
    LogWarning(std::string(use) + ": there is no day " + std::to_string(index) + " (the game has " +
               std::to_string(levels.size()) + ")");
    return nullptr;
}

// --- Start-up -----------------------------------------------------------------------------------

void DayManager::OnStart() {
    if (instance)
        GetEngine().Destroy(Object());
    else
        instance = this;

    // There may be no ad controller; each use tests for it, so that the days run without ads.
    if (auto* controller = ads::LiveAdController())
        controller->ShowBannerAd();

    // Replaces any reference set in the scene. OnFrame and GiveAllWeaponAndAmmo both work through
    // this one.
    OfficerComponent = FindOfficer(GetEngine());
    if (!OfficerComponent)
        LogWarning(
            "DayManager: no first-person player found; weapons and the health check are off");

    if (auto* video = videoPlayer.Get())
        video->SetActive(false);

    auto& settings = GetEngine().Settings();
    // Without a saved day, currentLevel keeps its authored value and neither the day objects nor
    // the player are touched.
    if (!settings.HasKey(kCurrentLevelKey))
        return;
    // The type is read as well as the value, so that a key of another type is refused and named as
    // such in the warning. With three days, a saved 0 to 2 is accepted; 3 or -1 returns before
    // currentLevel changes.
    const auto type = settings.TypeOf(kCurrentLevelKey);
    const std::int32_t saved = settings.GetInt(kCurrentLevelKey, -1);
    if (type != platform::SettingType::Int || saved < 0 ||
        saved >= static_cast<std::int32_t>(levels.size())) {
        // A saved day that cannot be loaded (the list got shorter, a stray write) keeps the
        // authored layout; the key stays as it is.
        LogWarning("saved \"CurrentLevel\" (" +
                   (type == platform::SettingType::Int ? std::to_string(saved)
                                                       : std::string("not an integer")) +
                   ") names no day of this scene; playing the authored layout");
        return;
    }
    // Must be set before the player is placed, because SetPlayerSpawnPosition takes its day from
    // currentLevel and not from an argument.
    currentLevel = saved;
    SetActiveLevel(currentLevel);
    SetPlayerSpawnPosition();
}

void DayManager::SetActiveLevel(int levelIndex) {
    // Every day goes off before the index is checked, so an index out of range leaves no day
    // active. Switching on comes last, so an object shared by two records still ends up active.
    for (auto& level : levels)
        if (auto* object = level.levelObject.Get())
            object->SetActive(false);
    if (const LevelInfo* level = Level(levelIndex, "SetActiveLevel"))
        if (auto* object = level->levelObject.Get())
            object->SetActive(true);
}

void DayManager::SetPlayerSpawnPosition() {
    // A day without a record or a spawn point leaves the player where they stand.
    const LevelInfo* level = Level(currentLevel, "SetPlayerSpawnPosition");
    if (!level)
        return;
    auto* spawn = level->spawnPoint.Get();
    if (!spawn) {
        LogWarning("Spawn point not found for the current level!");
        return;
    }
    const glm::vec3 position = spawn->GetTransform().Position();
    if (auto* target = player.Get()) {
        MovePlayerTo(*target, position);
        LogInfo("Player spawned at: " + platform::ToText(position));
    } else {
        LogWarning("DayManager: no player to place");
    }
}

// --- Day completed ------------------------------------------------------------------------------

void DayManager::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != "Player")
        return;
    if (auto* controller = ads::LiveAdController()) {
        if (auto* reporter = ads::LiveReporter())
            reporter->TrainingComplete(currentLevel);
        controller->LogInfo("Day_" + std::to_string(currentLevel) + "_Training_Complete");
    }
    if (auto* video = videoPlayer.Get())
        video->SetActive(true);
    // currentLevel moves only in LoadNextLevel, so this is still the spawn point of the day just
    // finished, where the player waits out the ten seconds.
    SetPlayerSpawnPosition();
    Schedule("LoadNextLevel", 10.0);
}

void DayManager::LoadNextLevel() {
    if (auto* controller = ads::LiveAdController()) {
        if (auto* reporter = ads::LiveReporter())
            reporter->LevelStartAnalyticss(currentLevel);
        controller->LogInfo("Contraband_Level_ " + std::to_string(currentLevel));
    }
    // Comes before the completed check, so the marker goes off whether or not another day follows.
    SetMarkerEnabled(false);
    // Guards the direct indexing below. With an empty list it already holds at index 0.
    if (Completed()) {
        // Already past the last day (the end volume entered again): stay completed.
        LogInfo("Game completed!");
        return;
    }
    if (auto* object = levels[static_cast<std::size_t>(currentLevel)].levelObject.Get())
        object->SetActive(false);
    // With five days, going from 3 to 4 activates the last day. Going from 4 to 5 makes Completed
    // true, and the return below skips NextDay, so 5 is never saved.
    currentLevel += 1;
    if (Completed()) {
        LogInfo("Game completed!");
        if (auto* panel = completedPanel.Get())
            panel->SetActive(true);
        return;
    }
    SetActiveLevel(currentLevel);
    if (auto* video = videoPlayer.Get())
        video->SetActive(false);
    StartRoutine(NextDay());
}

platform::Routine DayManager::NextDay() {
    // currentLevel is read only after this wait, so if LoadNextLevel runs again meanwhile, the
    // routine works with the newer index.
    co_await platform::WaitSeconds(1.0);
    if (Completed()) {
        // A second advance overtook this one; a saved index past the end could never load.
        LogWarning("next day: every day is already played; nothing saved");
        co_return;
    }
    if (currentLevel == kWeaponDay)
        GiveAllWeaponAndAmmo();
    auto& settings = GetEngine().Settings();
    // OnStart accepts this key only as an integer, so it has to be written with SetInt.
    settings.SetInt(kCurrentLevelKey, currentLevel);
    settings.Save();
    ResetLevel();
}

// Takes the current day's object through a deactivation and back, even if it was already active,
// and leaves the other days off. An index out of range warns and ends with no day active.
void DayManager::ResetLevel() {
    if (const LevelInfo* level = Level(currentLevel, "ResetLevel"))
        if (auto* object = level->levelObject.Get())
            object->SetActive(false);
    SetActiveLevel(currentLevel);
    if (auto* video = videoPlayer.Get())
        video->SetActive(false);
}

void DayManager::GiveAllWeaponAndAmmo() {
    if (auto* officer = OfficerComponent.Get())
        GiveAllWeapons(*officer);
    else
        LogWarning("GiveAllWeaponAndAmmo: no first-person player");
}

// --- Every frame --------------------------------------------------------------------------------

void DayManager::OnFrame() {
    // The reference is resolved each frame, so a player that is gone simply ends the check. The
    // limit is inclusive: 30.0 hit points go on to ClearRestart, 30.5 return.
    auto* officer = OfficerComponent.Get();
    if (!officer || HitPoints(*officer) > 30.0f)
        return;
    LogInfo("Fifith Level Contraband Level.......  " + std::to_string(currentLevel));
    ClearRestart(*officer);
}

// --- Ads
// ------------------------------------------------------------------------------------------

void DayManager::ShowInterstitial() {
    auto* controller = ads::LiveAdController();
    if (!controller)
        return;
    // The remote switch decides only about the ad; the event below is reported either way.
    if (RemoteSwitch(GetEngine(), "Timed_Interstital_Ad_Active"))
        controller->ShowAd(ads::AdType::INTERSTITIAL);
    if (auto* reporter = ads::LiveReporter())
        reporter->CustomEvent("Interstitial_After_Time");
}

void DayManager::RewardCoins() {
    // DeliverCoins tests this flag, so a reward result that no RewardCoins call preceded pays
    // nothing.
    coinsOpen = true;
    if (auto* controller = ads::LiveAdController()) {
        controller->ShowRewardedAdWithOrWithoutConfirmatation(false);
        controller->ShowAd(ads::AdType::REWARDED);
        if (auto* reporter = ads::LiveReporter())
            reporter->CustomEvent("Reward_Coins_Click");
    }
    // Outside the controller check, so time runs at normal speed again even when no ad could be
    // shown.
    GetEngine().SetTimeScale(1.0);
}

void DayManager::GiveRewardOnVideoAds(int rewardStatus) {
    StartRoutine(DeliverCoins(rewardStatus));
}

platform::Routine DayManager::DeliverCoins(int rewardStatus) {
    co_await platform::WaitSeconds(0.5);
    // A status of 0 means no reward and clears the request. Any other value, negative ones
    // included, goes on and adds 10 coins if coinsOpen is still set.
    if (rewardStatus == 0) {
        coinsOpen = false;
        co_return;
    }
    if (!coinsOpen)
        co_return;
    SavedCoinManager::Add(GetEngine(), kRewardCoins);
    if (auto* controller = ads::LiveAdController())
        controller->CustomCloudEvent("Watch_Rewarded_Video_For_10Coins_Successful");
}

void DayManager::SetMarkerEnabled(bool enabled) {
    SetNavigationMarker(NavigationObject.Get(), enabled);
}

}  // namespace game
