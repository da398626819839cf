#pragma once
// A timed attack: the player's entry into the trigger volume sounds the alarm and shows the
// warning panel; the enemy group appears `timeUntilEnemySpawn` seconds later (the warning goes and
// a vehicle is hidden) and the win panel `timeUntilWin` seconds after the entry. The win panel's
// button clears the enemies and points the player home.
//
// The attack starts once: an entry after `attackStarted` is set (a return to the volume after the
// win, or while the attack runs) is ignored, so that the enemies and the win panel never come
// back.

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {
class Collider;
}

namespace game {

class FactionAfterTimeHandler : public platform::Behaviour {
  public:
    static constexpr const char* kPlayerTag = "Player";

    // Registers SpawnEnemy, ShowWinPanel, WinPanelDone and DestroyEnemyClones.
    FactionAfterTimeHandler();

    // --- Set in the scene ----------------------------------------------------------------------
    float timeUntilEnemySpawn = 3.0f;
    float timeUntilWin = 120.0f;
    platform::Ref<platform::SceneObject> enemyPanel;
    platform::Ref<platform::SceneObject> factionTemplate;
    platform::Ref<platform::SceneObject> winPanel;
    bool attackStarted = false;
    platform::Ref<platform::SceneObject> car;
    platform::Ref<platform::SceneObject> announcementDayEnd;
    platform::Ref<platform::SceneObject> arrowHome;
    platform::Ref<platform::AudioSource> audio;
    std::string audioClip;
    std::string enemyTag = "Flesh";

    // Main thread, after the physics step that found the entry.
    void OnVolumeEnter(platform::Collider& other) override;

    void SpawnEnemy();
    // Shows the win panel once the attack has started.
    void ShowWinPanel();
    // The win panel's button.
    void WinPanelDone();
    // Destroys every active object tagged enemyTag.
    void DestroyEnemyClones();
};

}  // namespace game
