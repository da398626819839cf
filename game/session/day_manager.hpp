#pragma once
// The day sequence of the gameplay scene: activates the saved day and places the player, detects
// the end of a day through its trigger volume, advances to and saves the next day, grants every
// weapon when the fifth day begins, and runs the coins-for-a-rewarded-ad flow.
//
// After the last day it stays completed: no day is active, nothing more is saved, and
// "CurrentLevel" still names the last day, so the next start opens the last day again. Every read
// of a day's record checks the index; a record that does not exist is a warning, never a crash.

#include <cstdint>
#include <string>
#include <vector>

#include "ads/reward_receivers.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/first_person_player.hpp"

namespace game {

class DayManager : public platform::Behaviour, public ads::RewardedCoinsReceiver {
  public:
    struct LevelInfo {
        platform::Ref<platform::SceneObject> levelObject;
        platform::Ref<platform::SceneObject> spawnPoint;  // may be empty
    };

    DayManager();

    static inline platform::Ref<DayManager> instance;

    platform::Ref<platform::SceneObject> player;
    platform::Ref<platform::FirstPersonPlayer> OfficerComponent;
    platform::Ref<platform::SceneObject> videoPlayer;
    std::vector<LevelInfo> levels;
    std::int32_t currentLevel = 0;
    bool coinsOpen = false;
    platform::Ref<platform::SceneObject> NavigationObject;
    // Shown once every day has been played (optional).
    platform::Ref<platform::SceneObject> completedPanel;

    void LoadNextLevel();
    void SetActiveLevel(int levelIndex);
    void SetPlayerSpawnPosition();
    void ResetLevel();
    void GiveAllWeaponAndAmmo();
    void ShowInterstitial();
    void RewardCoins();
    void GiveRewardOnVideoAds(int rewardStatus) override;

    // Every day has been played.
    bool Completed() const { return currentLevel >= static_cast<std::int32_t>(levels.size()); }

    void OnStart() override;
    void OnFrame() override;
    void OnVolumeEnter(platform::Collider& other) override;

  private:
    // The day's record when `index` names one; otherwise nullptr (and a warning naming `use`).
    const LevelInfo* Level(int index, const char* use) const;
    platform::Routine NextDay();
    platform::Routine DeliverCoins(int rewardStatus);
    void SetMarkerEnabled(bool enabled);
};

// A day reads as {levelObject, spawnPoint} (see field_text.hpp).
std::string FieldText(const DayManager::LevelInfo& level);

}  // namespace game
