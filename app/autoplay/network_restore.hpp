#pragma once
// What a player does when the game says there is no internet: looks at the dialog for a while,
// then opens the phone's settings and switches the network back on. It is the autoplayer's one
// device action, a phone's, not the game's: the game sees the network come back and goes on by
// itself. Reads only the draw list (the dialog is on screen or not).
//
// Main thread only: Update runs once a frame, from the autoplayer, also while the game's time
// stands still (the dialog stops it), so the wait is in real seconds.

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Engine;
class UiSystem;
}  // namespace platform

namespace app {

class NetworkRestore {
  public:
    static constexpr double kLookSeconds = 30.0;
    using Narrate = std::function<void(const std::string&)>;
    explicit NetworkRestore(Narrate narrate) : narrate_(std::move(narrate)) {}

    void Update(platform::Engine& engine);
    // The dialog was on screen in the last frame looked at.
    bool DialogShown() const { return since_.has_value(); }
    int Restores() const { return restores_; }

  private:
    Narrate narrate_;
    std::optional<double> since_;  // real time the dialog was first seen, while it shows
    bool switched_ = false;        // for the dialog now showing
    int restores_ = 0;
    // The interface of the engine looked at, found once: an engine keeps its systems for life.
    const platform::Engine* engine_ = nullptr;
    platform::UiSystem* ui_ = nullptr;
};

}  // namespace app
