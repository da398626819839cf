/*
 * Simulates playback without sound by counting down the seconds left of each clip and recording
 * starts, stops and ends with the AudioSystem when the engine has one. Play and PlayOneShot first
 * ask CanPlay, then have Start build a Voice from the clip name, and Advance later shortens these
 * voices and drops the finished ones. Enabling joins the source to that system before playOnAwake
 * takes effect; disabling stops the voices before leaving it.
 */
#include "platform/audio/audio_source.hpp"

#include <cmath>

#include "platform/audio/audio_system.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace platform {

AudioSource::AudioSource() {
    RegisterOperation("Play", &AudioSource::Play);
    RegisterOperation("Stop", &AudioSource::Stop);
    RegisterOperation("PlayOneShot", {"text", "[number]"}, [this](OperationArgs args) {
        if (args.empty() || args.size() > 2)
            throw BadOperationArgs("expected a clip and an optional volume scale, got " +
                                   std::to_string(args.size()) + " argument(s)");
        const float scale = args.size() == 2 ? detail::ParseArg<float>(args[1]) : 1.0f;
        PlayOneShot(args[0], scale);
    });
}

AudioSystem* AudioSource::System() const {
    return GetEngine().GetSystem<AudioSystem>();
}

bool AudioSource::CanPlay(std::string_view clipName, std::string_view what) {
    if (!IsActiveAndEnabled()) {
        WarnOnce("inactive", std::string(what) +
                                 " on a source that is disabled or inactive plays nothing "
                                 "(further ones are not logged)");
        return false;
    }
    if (clipName.empty()) {
        WarnOnce("no-clip",
                 std::string(what) + " without a clip plays nothing (further ones are not logged)");
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::Start(std::string_view clipName) {
    const AudioSystem* system = System();
    // Without a system the length is 0. The start frame stored below lets Advance skip the voice
    // for the rest of this frame.
    const double length = system ? system->ClipLength(clipName) : 0.0;
    return {std::string(clipName), length, length, GetEngine().GetTime().frameCount};
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play"))
        return;
    // Overwrites a voice that is still playing, so a restart adds a Play record but no Stop or End
    // for the pass cut short.
    main_ = Start(clip);
    Note(AudioAction::Play, clip);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!CanPlay(clipName, "PlayOneShot"))
        return;
    oneShots_.push_back(Start(clipName));
    Note(AudioAction::OneShot, std::string(clipName), volumeScale);
}

void AudioSource::Stop() {
    if (!IsPlaying())
        return;
    // One record covers the whole stop: it names the own clip if that plays, else the oldest
    // one-shot. The name is copied first because the next two lines destroy the voices.
    const std::string stopped = main_ ? main_->clip : oneShots_.front().clip;
    main_.reset();
    oneShots_.clear();
    Note(AudioAction::Stop, stopped);
}

void AudioSource::Advance(double seconds) {
    const std::int64_t frame = GetEngine().GetTime().frameCount;
    const double step = seconds * std::abs(static_cast<double>(pitch));
    // The negated test also turns away NaN, and an infinite step would make fmod below yield NaN.
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    if (main_ && main_->startedFrame != frame) {
        main_->remaining -= step;
        if (main_->remaining <= kTimeEpsilon) {
            if (!loop) {
                const std::string ended = main_->clip;
                main_.reset();
                Note(AudioAction::End, ended);
            } else if (main_->length > 0.0) {
                // The next pass starts with the time left over, however many passes one step spans.
                main_->remaining = main_->length - std::fmod(-main_->remaining, main_->length);
                // With length 2, 0.5 left and a step of 5, remaining falls to -4.5, fmod gives 0.5
                // and 1.5 is left. If the new pass is itself all but used up, a full length is
                // added.
                if (main_->remaining <= kTimeEpsilon)
                    main_->remaining += main_->length;
            } else {
                main_->remaining = 0.0;  // a looping clip of no length plays on until stopped
            }
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (it->startedFrame != frame)
            it->remaining -= step;
        if (it->startedFrame != frame && it->remaining <= kTimeEpsilon) {
            const std::string ended = it->clip;
            // erase destroys the voice, hence the copied name, and returns the next one, so this
            // branch must not advance the iterator.
            it = oneShots_.erase(it);
            Note(AudioAction::End, ended);
        } else {
            ++it;
        }
    }
}

void AudioSource::OnEnable() {
    if (auto* system = System())
        system->Join(*this);
    else
        WarnOnce("no-system", "the engine has no AudioSystem; clips of this source never end");
    if (playOnAwake && !clip.empty())
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = System())
        system->Leave(*this);
}

void AudioSource::Note(AudioAction action, const std::string& clipName, float volumeScale) {
    AudioSystem* system = System();
    if (!system)
        return;
    const Time& time = GetEngine().GetTime();
    system->Record({time.frameCount, time.time, Object().Path(), clipName, action,
                    volume * volumeScale, pitch, mute});
}

void AudioSource::WarnOnce(const std::string& key, std::string_view text) {
    // insert reports false for a key already present. Play and PlayOneShot share their keys, so a
    // warning from one silences the other.
    if (!warned_.insert(key).second)
        return;
    LogWarning("AudioSource of '" + Object().Path() + "': " + std::string(text));
}

}  // namespace platform
