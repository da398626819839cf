#pragma once
// Watches the ads the game asks for during a play: counts every ShowAd request by format and tells
// the story of each one, "shown" once the ad SDK opens an ad of that format, "fell back" when none
// opened within kOutcomeSeconds (no fill, a failed show, no internet, or a format the controller
// answers with a dialog or a house promotion instead).
//
// Main thread only: Update runs once a frame, from the autoplayer.

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/connection.hpp"

namespace platform {
class Engine;
}

namespace app {

class AdWatch {
  public:
    static constexpr double kOutcomeSeconds = 2.0;  // virtual seconds
    static constexpr std::size_t kAdTypes = 5;      // the values of ads::AdType

    using Narrate = std::function<void(const std::string&)>;
    explicit AdWatch(Narrate narrate) : narrate_(std::move(narrate)) {}

    // Starts listening once the ad controller exists, and settles requests whose outcome is known.
    void Update(platform::Engine& engine);

    // The game's ShowAd requests so far, by AdType value.
    const std::array<int, kAdTypes>& Requested() const { return requested_; }

  private:
    struct Pending {
        int type = 0;
        double askedAt = 0.0;  // virtual seconds
        int openedBefore = 0;  // ads of its SDK format opened before the request
    };

    static int Opened(platform::Engine& engine, int type);

    Narrate narrate_;
    std::array<int, kAdTypes> requested_{};
    std::deque<Pending> pending_;
    // Last: disconnected before the state its listener writes goes.
    platform::Connection listener_;
    bool listening_ = false;
};

}  // namespace app
