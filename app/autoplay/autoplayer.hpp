#pragma once
// Plays the game the way a player would, through the inputs a player has: taps on controls, keys,
// walking and the use action. It passes the splash and the menu, starts a game, and plays day after
// day until the last day is completed or the days asked for have been played. At the checkpoint it
// calls each vehicle up with the lever, reads the papers, now and then opens the driver's door,
// orders the driver out and back and opens the bonnet, and accepts or turns the vehicle back by
// what the papers show; after a turned-back vehicle it may arrest a suspect, and with prisoners
// aboard it drives the police van to the labour camp. Now and then it asks for coins by rewarded
// video. Every choice it makes comes from the run's seeded generator.
//
// It narrates what it does through the App, and watches itself: when the game makes no progress
// for kStuckSeconds of virtual time it gives up, naming what it was waiting for.

#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/autoplay/ad_watch.hpp"
#include "app/autoplay/rate_prompt_answer.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class FirstPersonPlayer;
class SceneObject;
}  // namespace platform

namespace game {
class DayManager;
class TriggerPlayAnimator;
}  // namespace game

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
    int arrests = 0;
    int prisonersTransferred = 0;
    int coinRequests = 0;
};

class Autoplayer : public platform::Behaviour {
  public:
    static constexpr double kStuckSeconds = 300.0;
    static constexpr double kMenuSeconds = 2.0;  // real seconds the menu is looked at
    static constexpr const char* kPlayControl = "MenuCanvas/Play";
    // How often, per vehicle, it looks into the cab, looks under the bonnet and asks for coins;
    // and, after a turned-back vehicle, arrests a suspect.
    static constexpr double kDoorChance = 0.5;
    static constexpr double kBonnetChance = 0.4;
    static constexpr double kCoinsChance = 0.15;
    static constexpr double kArrestChance = 0.5;

    // An autoplayer for `app`'s engine, on an object of its own kept across scenes; it starts
    // playing with the first frame of the scene loaded next.
    static Autoplayer& Attach(App& app, AutoplayOptions options);

    // Called once, before the autoplayer's first frame.
    void Configure(App& app, AutoplayOptions options);
    const AutoplayResult& Result() const { return result_; }
    // The game's ShowAd requests so far, by AdType value.
    const std::array<int, AdWatch::kAdTypes>& Requested() const { return ads_.Requested(); }
    const std::array<AdWatch::BannerCounts, AdWatch::kBannerKinds>& Banners() const {
        return ads_.Banners();
    }

    void OnStart() override;
    // Main thread: follows the ads and the coins, and ends the play when the wait in hand has
    // lasted kStuckSeconds.
    void OnFrame() override;

  private:
    struct VehicleParts;

    // The play and its steps, each a routine awaited by the one before.
    platform::Routine Play();
    // The day `manager` is on: its vehicles, the van when it is due, and the walk to the end.
    platform::Routine PlayDay(game::DayManager* manager);
    // The vehicle next in `queue`, from the lever to its leaving.
    platform::Routine InspectVehicle(game::TriggerPlayAnimator* queue, int day);
    // Opens the driver's door and orders the driver out and back.
    platform::Routine LookIntoCab(VehicleParts parts, int vehicle);
    platform::Routine LookUnderBonnet(VehicleParts parts, int vehicle);
    // Arrests the first suspect still free, if any, and sends him to the van.
    platform::Routine ArrestASuspect();
    // Drives the prisoners aboard to the labour camp and hands them over.
    platform::Routine DriveVanToCamp();
    // Pauses the game and goes on again, as a player taking a break.
    platform::Routine PauseAndResume();
    // From the gameplay back to the menu (pause, home) and on into the saved day again.
    platform::Routine VisitMenu();

    // --- What a player does; each returns at once (a Condition says when it is done) -----------
    // The next wait is for `what`; the clock of the stuck check starts again.
    void Expect(std::string what);
    void Narrate(const std::string& text);
    bool Tap(const std::string& path);
    // Presses and releases `key`: it goes down in the next frame.
    void PressKey(platform::Key key);
    // Starts walking to `target` (or to `distance` short of it, on the officer's side); Walked()
    // once the officer has arrived or given up.
    void WalkTo(glm::vec3 target, float distance = 0.0f);
    bool Walked() const;
    // Turns to `item` and uses it as the use action does; true when something answered.
    bool Use(const platform::SceneObject& item);
    // Uses the booth's papers with traveller `traveller`'s documents and opens the panel; false
    // when the scene has no papers to read.
    bool OpenPapers(std::size_t traveller);
    // Taps each pair of fields on the open panel; true when every pair agrees.
    bool PapersAgree();
    void AskForCoins();
    void GiveUp();

    // What the steps look for: the vehicle at the barrier and its parts, a suspect, the van.
    platform::SceneObject* VehicleAt(const game::TriggerPlayAnimator& queue, int index) const;
    static VehicleParts PartsOf(platform::SceneObject* vehicle);
    platform::SceneObject* FreeSuspect() const;
    int PrisonersAboard() const;

    platform::FirstPersonPlayer* Officer() const;

    App* app_ = nullptr;
    AutoplayOptions options_;
    AutoplayResult result_;
    std::string waitingFor_ = "the game to start";
    double waitingSince_ = 0.0;
    std::optional<int> coinsSeen_;
    platform::Ref<platform::FirstPersonPlayer> walker_;
    AdWatch ads_{[this](const std::string& text) { Narrate(text); }};
    RatePromptAnswer ratePrompt_{[this](const std::string& text) { Narrate(text); }};
};

}  // namespace app
