#pragma once
// An attack wave started by a button: 3 seconds after SpawnWave the wave and its panel appear and
// the alarm plays; with the ad controller the start is reported as "Day_3_Attack_Started_Storage"
// and logged as "Day_3_Attack_Started".

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace game {

class OnClickWaveSpawn : public platform::Behaviour {
  public:
    // Seconds of scaled time from the button to the wave.
    static constexpr double kWaveSeconds = 3.0;

    // Registers SpawnWave and waveSpawner.
    OnClickWaveSpawn();

    // --- Set in the scene ----------------------------------------------------------------------
    platform::Ref<platform::SceneObject> waveSpawn;
    platform::Ref<platform::SceneObject> attackPanel;
    platform::Ref<platform::AudioSource> audioSource;
    std::string audioClip;

    // The button: schedules waveSpawner (every press schedules one more).
    void SpawnWave();
    void waveSpawner();
};

}  // namespace game
