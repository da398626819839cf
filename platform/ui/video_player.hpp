#pragma once
// Stand-in for the engine's video player: a behaviour that plays a clip on the real clock, as a
// phone's player does (the game's time scale does not slow it). A clip is its name and its length;
// nothing is decoded, so the picture a front end shows for it is the clip's name.
//
// Play: the player first prepares the clip (prepareSeconds of real time, not playing), then plays
// it for lengthSeconds. At the end of the clip it raises loopPointReached; a looping player starts
// the clip again at once and stays playing, any other stops. A clip that cannot be played (no
// name, or a length that is not a positive number) is refused when played: an error line in the
// log, errorReceived, and the player stays stopped. Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/bound_event.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class Image;

struct VideoClip {
    std::string name;
    double lengthSeconds = 0.0;
    double prepareSeconds = 0.25;

    bool Playable() const;
};

class VideoPlayer : public Behaviour {
  public:
    VideoPlayer();

    VideoClip clip;
    bool isLooping = false;
    // Where the picture goes: the image shows the clip (by its name) from when it starts playing.
    Ref<Image> targetImage;

    // Told at each end of the clip (every round of a looping one), after the state changed.
    BoundEvent<> loopPointReached;
    // Told when a clip is refused.
    BoundEvent<> errorReceived;

    // Starts preparing `clip` from its beginning (again, if it was playing).
    void Play();
    void Stop();

    // Playing the clip now (not while preparing).
    bool isPlaying() const { return state_ == State::Playing; }
    bool IsPreparing() const { return state_ == State::Preparing; }
    // Real seconds into the clip; 0 while preparing or stopped.
    double PlayTime() const { return state_ == State::Playing ? elapsed_ : 0.0; }
    // Clip ends so far, looping rounds included.
    std::uint64_t LoopsCompleted() const { return loops_; }

    // Main thread, once a frame: prepares and plays on the real clock.
    void OnFrame() override;
    void OnDisable() override;

  private:
    enum class State { Stopped, Preparing, Playing };
    State state_ = State::Stopped;
    double elapsed_ = 0.0;
    std::uint64_t loops_ = 0;
};

}  // namespace platform
