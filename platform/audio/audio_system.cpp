/*
 * Keeps clip lengths by name, the sources that have joined, and a bounded history of records.
 * Animate hands the frame's scaled seconds to the joined sources, which move their own clips on,
 * while Join, Leave and Record are the calls a source makes back. Sources are held as Refs that
 * can yield null, so a walk over them tests each one before using it.
 */
#include "platform/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.hpp"

namespace platform {

std::string_view AudioActionName(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::OneShot:
            return "one_shot";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::End:
            return "end";
    }
    return "unknown";
}

// Zero is a valid length, and registering a name again replaces its earlier length.
bool AudioSystem::SetClipLength(std::string clip, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0)
        return false;
    clipLengths_[std::move(clip)] = seconds;
    return true;
}

double AudioSystem::ClipLength(std::string_view clip) const {
    // The map's transparent comparison lets the view be looked up without building a string.
    const auto it = clipLengths_.find(clip);
    return it != clipLengths_.end() ? it->second : defaultClipLength_;
}

bool AudioSystem::SetDefaultClipLength(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0)
        return false;
    defaultClipLength_ = seconds;
    return true;
}

std::vector<AudioRecord> AudioSystem::HistoryOf(std::string_view objectPath) const {
    std::vector<AudioRecord> out;
    for (const auto& r : history_)
        if (r.object == objectPath)
            out.push_back(r);
    return out;
}

std::vector<AudioSource*> AudioSystem::PlayingSources() const {
    std::vector<AudioSource*> out;
    for (const auto& ref : sources_)
        if (AudioSource* source = ref.Get(); source && source->IsPlaying())
            out.push_back(source);
    return out;
}

void AudioSystem::Animate(double seconds) {
    // Written as a negation so that a NaN time is turned away along with zero and negative ones.
    if (outputPaused_ || !(seconds > 0.0))
        return;
    // Advancing calls nothing outside the source, but a copy keeps the walk safe should that
    // change.
    const auto sources = sources_;
    for (const auto& ref : sources) {
        AudioSource* source = ref.Get();
        if (source && source->IsActiveAndEnabled())
            source->Advance(seconds);
    }
}

void AudioSystem::BehaviourDestroyed(Behaviour& behaviour) {
    if (auto* source = dynamic_cast<AudioSource*>(&behaviour))
        Leave(*source);
}

void AudioSystem::Join(AudioSource& source) {
    // Leaving first keeps a source in the list once however often it joins; a repeat join moves it
    // to the end.
    Leave(source);
    sources_.emplace_back(source);
}

void AudioSystem::Leave(const AudioSource& source) {
    // Also sweeps out entries whose source is gone.
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) {
        const AudioSource* target = ref.Get();
        return !target || target == &source;
    });
}

void AudioSystem::Record(AudioRecord record) {
    history_.push_back(std::move(record));
    // Trimmed after the push: record 10001 drops the oldest and leaves 10000.
    while (history_.size() > HistoryLimit())
        history_.pop_front();
}

}  // namespace platform
