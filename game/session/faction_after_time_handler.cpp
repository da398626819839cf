/*
 * Plays an attack as a chain of steps that switch scene objects on and off. The player's entry
 * sets attackStarted and schedules SpawnEnemy and ShowWinPanel by name; WinPanelDone then closes
 * the sequence. Nothing here clears attackStarted, so the chain starts once. An empty scene
 * reference skips just its own step.
 */
#include "game/session/faction_after_time_handler.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/field_text.hpp"
#include "platform/physics/collider.hpp"

namespace game {

FactionAfterTimeHandler::FactionAfterTimeHandler() {
    RegisterField("timeUntilEnemySpawn", &FactionAfterTimeHandler::timeUntilEnemySpawn);
    RegisterField("timeUntilWin", &FactionAfterTimeHandler::timeUntilWin);
    RegisterField("enemyPanel", &FactionAfterTimeHandler::enemyPanel);
    RegisterField("factionTemplate", &FactionAfterTimeHandler::factionTemplate);
    RegisterField("winPanel", &FactionAfterTimeHandler::winPanel);
    RegisterField("attackStarted", &FactionAfterTimeHandler::attackStarted);
    RegisterField("car", &FactionAfterTimeHandler::car);
    RegisterField("announcementDayEnd", &FactionAfterTimeHandler::announcementDayEnd);
    RegisterField("arrowHome", &FactionAfterTimeHandler::arrowHome);
    RegisterField("audio", &FactionAfterTimeHandler::audio);
    RegisterField("audioClip", &FactionAfterTimeHandler::audioClip);
    RegisterField("enemyTag", &FactionAfterTimeHandler::enemyTag);
    // These names must match the strings given to Schedule in OnVolumeEnter.
    RegisterOperation("SpawnEnemy", &FactionAfterTimeHandler::SpawnEnemy);
    RegisterOperation("ShowWinPanel", &FactionAfterTimeHandler::ShowWinPanel);
    RegisterOperation("WinPanelDone", &FactionAfterTimeHandler::WinPanelDone);
    RegisterOperation("DestroyEnemyClones", &FactionAfterTimeHandler::DestroyEnemyClones);
}

void FactionAfterTimeHandler::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != kPlayerTag)
        return;
    if (attackStarted) {
        LogInfo("Attack at '" + Object().Path() + "' already started; the entry is ignored");
        return;
    }
    // Set before anything is scheduled, so a second entry returns above and cannot start the
    // timers again.
    attackStarted = true;
    if (auto* source = audio.Get())
        source->PlayOneShot(audioClip);
    if (auto* panel = enemyPanel.Get())
        panel->SetActive(true);
    // Both delays count from the entry, not one after the other: with 3 and 120 seconds, the win
    // panel comes 117 seconds after the enemies.
    Schedule("SpawnEnemy", timeUntilEnemySpawn);
    Schedule("ShowWinPanel", timeUntilWin);
    LogInfo("Attack starts at '" + Object().Path() + "': enemies in " +
            platform::FieldText(timeUntilEnemySpawn) + " s, held out in " +
            platform::FieldText(timeUntilWin) + " s");
}

void FactionAfterTimeHandler::SpawnEnemy() {
    if (auto* vehicle = car.Get())
        vehicle->SetActive(false);
    if (auto* panel = enemyPanel.Get())
        panel->SetActive(false);
    if (auto* group = factionTemplate.Get())
        group->SetActive(true);
    LogInfo("Attack: the enemies are here");
}

void FactionAfterTimeHandler::ShowWinPanel() {
    // As a registered operation this can also be called by name, so a call before any entry has to
    // do nothing.
    if (!attackStarted)
        return;
    if (auto* panel = winPanel.Get())
        panel->SetActive(true);
    LogInfo("Attack: held out");
}

void FactionAfterTimeHandler::WinPanelDone() {
    if (auto* panel = winPanel.Get())
        panel->SetActive(false);
    if (auto* dayEnd = announcementDayEnd.Get())
        dayEnd->SetActive(true);
    if (auto* arrow = arrowHome.Get())
        arrow->SetActive(true);
    // Goes off before the clones are destroyed. The search finds active objects only, so tagged
    // enemies inside this group stay in the scene, inactive.
    if (auto* group = factionTemplate.Get())
        group->SetActive(false);
    DestroyEnemyClones();
}

void FactionAfterTimeHandler::DestroyEnemyClones() {
    auto& engine = GetEngine();
    // Destroyed objects go at the end of the frame, so the pointers in the list hold through the
    // loop.
    for (auto* enemy : engine.FindAllWithTag(enemyTag))
        engine.Destroy(*enemy);
}

}  // namespace game
