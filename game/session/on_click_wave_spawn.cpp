/*
 * Delays the attack by scheduling a second operation by name, which first reports the start and
 * then switches on the wave and its panel and plays the clip. Each scene reference is tested on
 * its own, so an unset one drops just its own effect.
 */
#include "game/session/on_click_wave_spawn.hpp"

#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"

namespace game {

OnClickWaveSpawn::OnClickWaveSpawn() {
    RegisterField("waveSpawn", &OnClickWaveSpawn::waveSpawn);
    RegisterField("attackPanel", &OnClickWaveSpawn::attackPanel);
    RegisterField("audioSource", &OnClickWaveSpawn::audioSource);
    RegisterField("audioClip", &OnClickWaveSpawn::audioClip);
    RegisterOperation("SpawnWave", &OnClickWaveSpawn::SpawnWave);
    RegisterOperation("waveSpawner", &OnClickWaveSpawn::waveSpawner);
}

void OnClickWaveSpawn::SpawnWave() {
    Schedule("waveSpawner", kWaveSeconds);
}

void OnClickWaveSpawn::waveSpawner() {
    // The controller gates only the reporting and logging; the wave below starts without it.
    if (auto* controller = ads::LiveAdController()) {
        if (auto* reporter = ads::LiveReporter())
            reporter->CustomEvent("Day_3_Attack_Started_Storage");
        controller->LogInfo("Day_3_Attack_Started");
    }
    if (auto* wave = waveSpawn.Get())
        wave->SetActive(true);
    if (auto* panel = attackPanel.Get())
        panel->SetActive(true);
    if (auto* source = audioSource.Get())
        source->PlayOneShot(audioClip);
}

}  // namespace game
