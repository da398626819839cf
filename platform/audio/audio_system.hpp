#pragma once
// The headless sound output: clip lengths by name, the global output pause and the history of
// what played. Add it to the engine before making objects:
// engine.AddSystem<platform::AudioSystem>().
//
// Sources join while they are enabled and active. Once per frame, in the animation phase, each
// playing clip moves on by the frame's scaled time times its source's pitch; a clip that does not
// loop ends by itself after its length. While the output is paused nothing moves on (clips started
// meanwhile wait at their start).

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_record.hpp"
#include "platform/engine/engine_system.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class AudioSource;

class AudioSystem final : public EngineSystem {
  public:
    // A clip's length in seconds; a negative or non-finite length is refused (returns false).
    bool SetClipLength(std::string clip, double seconds);
    // The registered length, or the default length for a clip never registered.
    double ClipLength(std::string_view clip) const;
    bool SetDefaultClipLength(double seconds);
    double DefaultClipLength() const { return defaultClipLength_; }

    // The engine-wide pause of the sound output (the pause menu's), apart from the time scale.
    void SetOutputPaused(bool paused) { outputPaused_ = paused; }
    bool OutputPaused() const { return outputPaused_; }

    // Oldest first. Only the newest `HistoryLimit()` records are kept, so long runs stay bounded.
    const std::deque<AudioRecord>& History() const { return history_; }
    std::vector<AudioRecord> HistoryOf(std::string_view objectPath) const;
    void ClearHistory() { history_.clear(); }
    static constexpr std::size_t HistoryLimit() { return 10000; }

    // Sources with something playing, in the order they joined.
    std::vector<AudioSource*> PlayingSources() const;

    // Main thread, in the animation phase.
    void Animate(double seconds) override;
    void BehaviourDestroyed(Behaviour& behaviour) override;

    // Called by AudioSource.
    void Join(AudioSource& source);
    void Leave(const AudioSource& source);
    void Record(AudioRecord record);

  private:
    std::map<std::string, double, std::less<>> clipLengths_;
    double defaultClipLength_ = 1.0;
    bool outputPaused_ = false;
    std::deque<AudioRecord> history_;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace platform
