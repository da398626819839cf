#pragma once
// A sound emitter on a scene object: its own clip (played, looped, stopped) and one-shot clips
// played over it. Headless: a clip is a name and a length (AudioSystem::ClipLength); what plays is
// written to the AudioSystem's history.
//
// A source plays only while it is enabled and its object active: asking otherwise logs a warning
// (once per source) and plays nothing, and disabling a playing source stops it. Clips move on in
// scaled time times |pitch| (AudioSystem), so time scale 0 holds them where they are. A clip
// started in a frame moves on from the next frame.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_record.hpp"
#include "platform/engine/behaviour.hpp"

namespace platform {

class AudioSystem;

class AudioSource final : public Behaviour {
  public:
    // Also registers the operations Play, Stop and PlayOneShot (clip [volume scale]).
    AudioSource();

    // Set in the scene.
    std::string clip;           // the source's own clip, for Play and playOnAwake
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback rate; 0 holds the clip
    bool loop = false;          // the own clip starts over at its end instead of ending
    bool mute = false;          // plays silently: it still counts as playing and is recorded
    bool playOnAwake = false;   // play the own clip each time the source becomes enabled
    float spatialBlend = 0.0f;  // 0 flat, 1 positional; kept for a front end with real sound
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Starts the own clip from its beginning (restarting it if it plays). One-shots go on.
    void Play();
    // Plays `clipName` once over whatever plays; the own clip is left alone.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
    // Stops the own clip and every one-shot.
    void Stop();
    // The own clip or a one-shot is playing (muted or not, paused output or not).
    bool IsPlaying() const { return main_.has_value() || !oneShots_.empty(); }
    // Seconds left of the own clip's current pass; 0 when it does not play.
    double TimeLeft() const { return main_ ? main_->remaining : 0.0; }

    // Moves the clips on by `seconds` of scaled time. Called by the AudioSystem.
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        std::string clip;
        double length;
        double remaining;
        std::int64_t startedFrame;
    };

    bool CanPlay(std::string_view clipName, std::string_view what);
    Voice Start(std::string_view clipName);
    void Note(AudioAction action, const std::string& clipName, float volumeScale = 1.0f);
    AudioSystem* System() const;
    void WarnOnce(const std::string& key, std::string_view text);

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
