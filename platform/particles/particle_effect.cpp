/*
 * Simulates a particle effect as a list of remaining lifetimes, with no positions or drawing.
 * Play, Stop and Emit change the state and note it in the ParticleEffectSystem's history, while
 * Advance ages the particles first and then emits new ones through Spawn. Frame numbers kept at
 * Play and at each birth hold emission and ageing back until a later frame.
 */
#include "platform/particles/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/particles/particle_effect_system.hpp"

namespace platform {

ParticleEffect::ParticleEffect() {
    RegisterOperation("Play", &ParticleEffect::Play);
    RegisterOperation("Stop", &ParticleEffect::Stop);
    RegisterOperation("Clear", &ParticleEffect::Clear);
    RegisterOperation("Emit", &ParticleEffect::Emit);
}

ParticleEffectSystem* ParticleEffect::System() const {
    return GetEngine().GetSystem<ParticleEffectSystem>();
}

bool ParticleEffect::CanWork(std::string_view what) {
    if (IsActiveAndEnabled())
        return true;
    WarnOnce("inactive", std::string(what) +
                             " on an effect that is disabled or inactive does nothing (further "
                             "ones are not logged)");
    return false;
}

void ParticleEffect::Play() {
    if (playing_ || !CanWork("Play"))
        return;
    playing_ = true;
    time_ = 0.0;
    emissionCarry_ = 0.0;
    // Advance compares this with the current frame, so nothing is emitted at the rate in the frame
    // Play was called in.
    playFrame_ = GetEngine().GetTime().frameCount;
    Note(ParticleAction::Play);
}

void ParticleEffect::Stop() {
    if (!playing_)
        return;
    playing_ = false;
    Note(ParticleAction::Stop);
}

void ParticleEffect::Clear() {
    particles_.clear();
}

int ParticleEffect::RateOverTimeCount() const {
    const double limit = std::max(0, maxParticles);
    const double rate = emissionRate;
    if (std::isnan(rate))
        return 0;
    const double held = std::clamp(rate, 0.0, limit);
    // Half way between two whole numbers goes to the even one, whatever the rounding mode.
    const double below = std::floor(held);
    // A rate of 3.2 has below 3 and gives 3, and 3.7 gives 4; an exact half moves up only from an
    // odd number.
    const double fraction = held - below;
    double whole = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        whole = below + 1.0;
    return static_cast<int>(std::min(whole, limit));
}

void ParticleEffect::Emit(int count) {
    if (count <= 0 || !CanWork("Emit"))
        return;
    // The history gets the number actually made: with maxParticles 100 and 95 alive, asking for 20
    // records 5.
    Note(ParticleAction::Emit, Spawn(count));
}

int ParticleEffect::Spawn(int count) {
    const int room = std::max(0, maxParticles - ParticleCount());
    const int made = std::min(count, room);
    const double lifetime = std::isfinite(startLifetime) ? std::max(0.0, startLifetime) : 0.0;
    const std::int64_t frame = GetEngine().GetTime().frameCount;
    for (int i = 0; i < made; ++i)
        particles_.push_back({lifetime, frame});
    return made;
}

void ParticleEffect::Advance(double seconds) {
    // The negated test also turns away NaN, which would otherwise spread into the lifetimes and
    // the clock.
    if (!(seconds > 0.0) || !std::isfinite(seconds))
        return;
    const std::int64_t frame = GetEngine().GetTime().frameCount;
    for (auto& p : particles_)
        if (p.bornFrame != frame)
            p.remaining -= seconds;
    // Particles born this frame stay even with a lifetime of 0, so they can be counted until the
    // effect is advanced in a later frame.
    std::erase_if(particles_, [&](const Particle& p) {
        return p.bornFrame != frame && p.remaining <= kTimeEpsilon;
    });

    if (!playing_ || playFrame_ == frame)
        return;
    const bool passes = loop && duration > 0.0;
    // A pass that ends inside this step emits only for the part of the step before its end.
    const double emitting = loop ? seconds : std::clamp(duration - time_, 0.0, seconds);
    const double rate = std::isfinite(emissionRate) ? std::max(0.0f, emissionRate) : 0.0;
    // At 10 particles a second and steps of 0.025 s, each step adds 0.25, so every fourth one
    // emits a particle.
    emissionCarry_ += rate * emitting;
    // The sum of a rate over frames falls a hair short of whole numbers; count those as reached.
    const double whole = std::floor(emissionCarry_ + 1e-9);
    // The tolerance above can count a whole particle slightly early, which would leave a tiny
    // negative remainder.
    emissionCarry_ = std::max(0.0, emissionCarry_ - whole);
    if (whole > 0.0)
        Spawn(static_cast<int>(std::min(whole, 1e9)));

    time_ += seconds;
    // A looping effect whose duration is 0 or less has no pass to wrap: its clock only grows, and
    // it emits until stopped. Taking fmod by 0 would make the clock NaN.
    if (passes) {
        time_ = std::fmod(time_, duration);
    } else if (!loop && time_ >= duration - kTimeEpsilon) {
        playing_ = false;
        Note(ParticleAction::End);
    }
}

void ParticleEffect::OnEnable() {
    if (auto* system = System())
        system->Join(*this);
    else
        WarnOnce("no-system", "the engine has no ParticleEffectSystem; this effect never moves on");
    if (playOnAwake)
        Play();
}

void ParticleEffect::OnDisable() {
    // Stop does not ask CanWork, so it still ends and notes the emission of an effect that is no
    // longer enabled.
    Stop();
    Clear();
    if (auto* system = System())
        system->Leave(*this);
}

void ParticleEffect::Note(ParticleAction action, int count) {
    ParticleEffectSystem* system = System();
    if (!system)
        return;
    const platform::Time& time = GetEngine().GetTime();
    system->Record({time.frameCount, time.time, Object().Path(), action, count});
}

void ParticleEffect::WarnOnce(const std::string& key, std::string_view text) {
    if (!warned_.insert(key).second)
        return;
    LogWarning("ParticleEffect of '" + Object().Path() + "': " + std::string(text));
}

}  // namespace platform
