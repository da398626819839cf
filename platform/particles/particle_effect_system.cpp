/*
 * Moves the joined effects on and keeps a bounded history of their actions. Effects enter and
 * leave the list through Join and Leave as they are enabled and disabled, Animate calls Advance on
 * those still active, and their reports come back through Record.
 */
#include "platform/particles/particle_effect_system.hpp"

#include <algorithm>

#include "platform/particles/particle_effect.hpp"

namespace platform {

std::string_view ParticleActionName(ParticleAction action) {
    switch (action) {
        case ParticleAction::Play:
            return "play";
        case ParticleAction::Stop:
            return "stop";
        case ParticleAction::Emit:
            return "emit";
        case ParticleAction::End:
            return "end";
    }
    return "unknown";
}

std::vector<ParticleRecord> ParticleEffectSystem::HistoryOf(std::string_view objectPath) const {
    std::vector<ParticleRecord> out;
    for (const auto& r : history_)
        if (r.object == objectPath)
            out.push_back(r);
    return out;
}

void ParticleEffectSystem::Animate(double seconds) {
    if (!(seconds > 0.0))
        return;
    // Iterates over a copy, so that a change to effects_ during the loop cannot invalidate it.
    const auto effects = effects_;
    for (const auto& ref : effects) {
        ParticleEffect* effect = ref.Get();
        if (effect && effect->IsActiveAndEnabled())
            effect->Advance(seconds);
    }
}

void ParticleEffectSystem::BehaviourDestroyed(Behaviour& behaviour) {
    if (auto* effect = dynamic_cast<ParticleEffect*>(&behaviour))
        Leave(*effect);
}

void ParticleEffectSystem::Join(ParticleEffect& effect) {
    // Removing an earlier entry first keeps a repeated Join from advancing the effect twice a
    // frame.
    Leave(effect);
    effects_.emplace_back(effect);
}

void ParticleEffectSystem::Leave(const ParticleEffect& effect) {
    std::erase_if(effects_, [&](const Ref<ParticleEffect>& ref) {
        const ParticleEffect* target = ref.Get();
        // Entries whose effect no longer exists are swept out along the way.
        return !target || target == &effect;
    });
}

void ParticleEffectSystem::Record(ParticleRecord record) {
    history_.push_back(std::move(record));
    while (history_.size() > HistoryLimit())
        history_.pop_front();
}

}  // namespace platform
