#pragma once
// Plays the game the way a player would, through the inputs a player has: taps on controls, keys,
// walking and the use action. It passes the splash and the menu, starts a game, and plays day after
// day until the last day is completed or the days asked for have been played; every choice it makes
// comes from the run's seeded generator.
//
// It narrates what it does through the App, and watches itself: when the game makes no progress
// for kStuckSeconds of virtual time it gives up, naming what it was waiting for.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"

namespace platform {
class FirstPersonPlayer;
}

namespace game {
class DayManager;
}

namespace app {

class App;

struct AutoplayOptions {
    std::optional<int> days;  // days to play; every authored day when empty
};

struct AutoplayResult {
    bool finished = false;
    bool stuck = false;
    std::string waitingFor;  // what it was waiting for when it got stuck
    int daysPlayed = 0;
    int accepted = 0;
    int rejected = 0;
};

class Autoplayer : public platform::Behaviour {
  public:
    static constexpr double kStuckSeconds = 300.0;
    static constexpr double kMenuSeconds = 2.0;  // real seconds the menu is looked at
    static constexpr const char* kPlayControl = "MenuCanvas/Play";

    // Called once, before the autoplayer's first frame.
    void Configure(App& app, AutoplayOptions options);
    const AutoplayResult& Result() const { return result_; }
    // The game's ShowAd requests so far, by AdType value.
    const std::array<int, 5>& Requested() const { return *requested_; }

    void OnStart() override;
    // Main thread: ends the play when the wait in hand has lasted kStuckSeconds.
    void OnFrame() override;

  private:
    platform::Routine Play();

    // The next wait is for `what`; the clock of the stuck check starts again.
    void Expect(std::string what);
    void Narrate(const std::string& text);
    bool Tap(const std::string& path);
    // Uses the booth's papers with traveller `traveller`'s documents and opens the panel; false
    // when the scene has no papers to read.
    bool OpenPapers(std::size_t traveller);
    // Taps each pair of fields on the open panel; true when every pair agrees.
    bool PapersAgree();
    void GiveUp();

    App* app_ = nullptr;
    AutoplayOptions options_;
    AutoplayResult result_;
    std::string waitingFor_ = "the game to start";
    std::shared_ptr<std::array<int, 5>> requested_ = std::make_shared<std::array<int, 5>>();
    platform::Connection showAdListener_;
    bool listening_ = false;
    double waitingSince_ = 0.0;
};

}  // namespace app
