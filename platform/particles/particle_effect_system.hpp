#pragma once
// Runs the particle effects and keeps the history of what they did. Add it to the engine before
// making objects: engine.AddSystem<platform::ParticleEffectSystem>().
//
// Effects join while they are enabled and active; once per frame, in the animation phase, each
// moves on by the frame's scaled time (so time scale 0 holds particles and emission alike).

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/engine/ref.hpp"
#include "platform/particles/particle_record.hpp"

namespace platform {

class ParticleEffect;

class ParticleEffectSystem final : public EngineSystem {
  public:
    // Oldest first; only the newest `HistoryLimit()` records are kept.
    const std::deque<ParticleRecord>& History() const { return history_; }
    std::vector<ParticleRecord> HistoryOf(std::string_view objectPath) const;
    void ClearHistory() { history_.clear(); }
    static constexpr std::size_t HistoryLimit() { return 10000; }

    // Main thread, in the animation phase.
    void Animate(double seconds) override;
    void BehaviourDestroyed(Behaviour& behaviour) override;

    // Called by ParticleEffect.
    void Join(ParticleEffect& effect);
    void Leave(const ParticleEffect& effect);
    void Record(ParticleRecord record);

  private:
    std::deque<ParticleRecord> history_;
    std::vector<Ref<ParticleEffect>> effects_;
};

}  // namespace platform
