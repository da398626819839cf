/*
 * Runs a three-state machine: Play enters Preparing, and OnFrame moves it to Playing and, at the
 * clip's end, either restarts or stops it. One timer, elapsed_, serves both phases and returns to
 * zero at each change, so time past a boundary is dropped, not carried over.
 */
#include "platform/ui/video_player.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/ui/image.hpp"

namespace platform {

bool VideoClip::Playable() const {
    return !name.empty() && std::isfinite(lengthSeconds) && lengthSeconds > 0.0 &&
           std::isfinite(prepareSeconds) && prepareSeconds >= 0.0;
}

VideoPlayer::VideoPlayer() {
    RegisterField("isLooping", &VideoPlayer::isLooping);
    RegisterField("loopPointReached", &VideoPlayer::loopPointReached);
    RegisterOperation("Play", &VideoPlayer::Play);
    RegisterOperation("Stop", &VideoPlayer::Stop);
}

void VideoPlayer::Play() {
    if (!clip.Playable()) {
        state_ = State::Stopped;
        LogError("VideoPlayer of '" + Object().Path() + "' cannot play the clip '" + clip.name +
                 "': it has no name or no length");
        errorReceived.Invoke();
        return;
    }
    state_ = State::Preparing;
    elapsed_ = 0.0;
}

void VideoPlayer::Stop() {
    state_ = State::Stopped;
    elapsed_ = 0.0;
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnFrame() {
    if (state_ == State::Stopped)
        return;
    elapsed_ += GetEngine().GetTime().unscaledDeltaTime;
    if (state_ == State::Preparing) {
        // The epsilon lets a sum of frame times that rounding left just short of the limit count
        // as having reached it.
        if (elapsed_ + kTimeEpsilon < clip.prepareSeconds)
            return;
        state_ = State::Playing;
        elapsed_ = 0.0;
        if (auto* image = targetImage.Get())
            image->sprite = clip.name;
        return;
    }
    if (elapsed_ + kTimeEpsilon < clip.lengthSeconds)
        return;
    ++loops_;
    if (isLooping)
        elapsed_ = 0.0;
    else
        Stop();
    // Raised last, so a listener that calls Play here is not undone by the Stop above.
    loopPointReached.Invoke();
}

}  // namespace platform
