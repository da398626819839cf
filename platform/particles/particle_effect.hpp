#pragma once
// A particle effect on a scene object (a puff of smoke, sparks). Headless, a particle is only a
// remaining lifetime: the effect counts live particles, emits them at its rate while it plays and
// in bursts on request, and lets each die after its lifetime. What it does is written to the
// ParticleEffectSystem's history.
//
// Playing: from Play until Stop, or until `duration` seconds of scaled time have passed when it
// does not loop. Alive: playing or with live particles left. An effect works only while it is
// enabled and its object active: asking otherwise logs a warning (once per effect) and does
// nothing, and disabling it stops it and clears its particles. Time counts from the frame after the
// one asked in.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/particles/particle_record.hpp"

namespace platform {

class ParticleEffectSystem;

class ParticleEffect final : public Behaviour {
  public:
    // Also registers the operations Play, Stop, Clear and Emit (count).
    ParticleEffect();

    // Set in the scene.
    double duration = 1.0;       // seconds of one pass of emission
    bool loop = false;           // start a new pass at the end of each instead of ending
    bool playOnAwake = false;    // play each time the effect becomes enabled
    float emissionRate = 10.0f;  // particles a second while playing (the rate over time)
    double startLifetime = 1.0;  // seconds each particle lives
    int maxParticles = 1000;     // live particles at most; emission beyond it is dropped

    // Starts emission from the beginning of a pass; does nothing while it already plays.
    void Play();
    // Ends emission; live particles live out their lifetime.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    // The emission rate over time as a whole number of particles, for a burst of one second's
    // worth: rounded to the nearest, halves to the even number (2.5 gives 2, 3.5 gives 4). The
    // rate is held to 0..maxParticles before it is converted, so that a huge or negative rate
    // cannot overflow; one that is not a number gives 0.
    int RateOverTimeCount() const;

    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current pass of emission.
    double Time() const { return time_; }

    // Moves the effect on by `seconds` of scaled time. Called by the ParticleEffectSystem.
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Particle {
        double remaining;
        std::int64_t bornFrame;
    };

    bool CanWork(std::string_view what);
    int Spawn(int count);
    void Note(ParticleAction action, int count = 0);
    ParticleEffectSystem* System() const;
    void WarnOnce(const std::string& key, std::string_view text);

    std::vector<Particle> particles_;
    bool playing_ = false;
    double time_ = 0.0;
    double emissionCarry_ = 0.0;  // the fraction of a particle owed from earlier frames
    std::int64_t playFrame_ = -1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
