/*
 * Plays a clip by building a temporary object that holds an AudioSource and a PositionalSound
 * watching it. PlayAt refuses bad input before anything is created, sets up both behaviours in one
 * batch and starts the source; from then on OnAfterFrame polls the source and destroys the object
 * when it has stopped.
 */
#include "platform/packages/positional_sound.hpp"

#include <cmath>
#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {

// Comparisons alone would let an infinite pitch or maxDistance through, hence the finite checks.
// Equal distances pass, so 1 and 1 is accepted while 2 and 1 is not.
bool InRange(const PositionalSoundSettings& s) {
    auto finite = [](float v) { return std::isfinite(v); };
    return finite(s.volume) && s.volume >= 0.0f && s.volume <= 1.0f && finite(s.spatialBlend) &&
           s.spatialBlend >= 0.0f && s.spatialBlend <= 1.0f && finite(s.pitch) && s.pitch > 0.0f &&
           finite(s.minDistance) && finite(s.maxDistance) && s.minDistance >= 0.0f &&
           s.maxDistance >= s.minDistance;
}

}  // namespace

SceneObject* PositionalSound::PlayAt(Engine& engine, std::string_view clip, glm::vec3 position,
                                     const PositionalSoundSettings& settings) {
    if (clip.empty())
        return nullptr;
    if (!engine.GetSystem<AudioSystem>()) {
        engine.GetLog().Warning("positional sound '" + std::string(clip) +
                                "' not played: the engine has no AudioSystem");
        return nullptr;
    }
    if (!InRange(settings) || !IsFinite(position)) {
        engine.GetLog().Warning("positional sound '" + std::string(clip) +
                                "' not played: its position or settings are out of range");
        return nullptr;
    }

    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    {
        // The inner scope ends the batch before Play, so the source has its clip and settings when
        // its hooks run.
        auto batch = engine.BeginBatch();
        object = &engine.CreateObject(std::string(kObjectName));
        object->GetTransform().SetLocalPosition(position);
        source = &object->AddBehaviour<AudioSource>();
        source->clip = std::string(clip);
        source->volume = settings.volume;
        source->spatialBlend = settings.spatialBlend;
        source->pitch = settings.pitch;
        source->minDistance = settings.minDistance;
        source->maxDistance = settings.maxDistance;
        object->AddBehaviour<PositionalSound>().source_ = source;
    }
    source->Play();
    return object;
}

void PositionalSound::OnAfterFrame() {
    const AudioSource* source = source_.Get();
    // A null source means it was destroyed separately; the object then has nothing left to wait
    // for.
    if (!source || !source->IsPlaying())
        Object().Destroy();
}

}  // namespace platform
