#pragma once
// Plays the game the way a person would, and only through what a person has: keys, the movement
// and look axes, taps on the screen through the same hit test a finger meets, and the use action
// (its key). It reads only what a person sees: the scene that is showing, texts and colours on
// screen, and where the drawn objects are and whether they show. It never writes a game field and
// never calls a game operation.
//
// It passes the splash and the menu, starts a game, and plays day after day until the last day is
// completed or the days asked for have been played. At the checkpoint it calls each vehicle up
// with the lever, opens the papers on the counter and taps each pair of fields, and accepts the
// vehicle when the panel said "Match!" for every pair, turning it back otherwise; now and then it
// opens the driver's door, orders the driver out and back and opens the bonnet; after a
// turned-back vehicle it may arrest a suspect, and with prisoners aboard it drives the police van
// to the labour camp. Now and then it asks for coins by rewarded video. Some days begin with a
// drive in the officer's own car through the road block in its yard; once a shop has handed it a
// weapon, it shoots open the spare tyres that waiting vehicles carry and turns back a vehicle
// whose tyre hid contraband. It walks by steering: it
// turns toward where it goes and holds the movement key, and steps aside from what blocks it.
// Every choice it makes comes from the run's seeded generator.
//
// It narrates what it does through the App, and watches itself: a step it cannot take (papers
// that do not open, a walk that gets nowhere) is said and counted as a stuck step; when the game
// makes no progress for kStuckSeconds of virtual time it gives up, naming what it was waiting for.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/network_restore.hpp"
#include "app/autoplay/rate_prompt_answer.hpp"
#include "app/autoplay/sightings.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/input/key.hpp"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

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
    int stuckSteps = 0;        // steps it could not take, each said in the narrative
    int tyresShot = 0;         // spare tyres shot until they burst
    int contrabandFound = 0;   // goods that showed where a tyre burst
    int carDrives = 0;         // drives in the officer's own car
    int cutScenesWatched = 0;  // opening cut scenes that ran to their end without a skip
    int cutSceneSkips = 0;     // taps on the opening cut scene's skip control
    int announcements = 0;
    int attacksHeld = 0;  // attacks held until the win panel
    int wavesDrivenOff = 0;
    int guideBookReadings = 0;  // times it opened the guide book and read it through
    int luggageInspected = 0;   // bags on the inspection table it looked into (E)
    int lunchesEaten = 0;
    int promotionsClosed = 0;  // house promotions closed with their cross
    int countDownsWaited = 0;  // of those, rewarded ones whose count-down it waited out
    int storePagesTapped = 0;  // taps on a promotion's GET or on a menu widget
};

class Autoplayer : public platform::Behaviour {
  public:
    static constexpr double kStuckSeconds = 300.0;
    static constexpr double kMenuSeconds = 2.0;  // real seconds the menu is looked at
    static constexpr int kMenuTapAttempts = 5;
    static constexpr const char* kPlayControl = "MenuCanvas/Play";
    // How often, per vehicle, it looks into the cab, looks under the bonnet and asks for coins;
    // and, after a turned-back vehicle, arrests a suspect.
    static constexpr double kDoorChance = 0.5;
    static constexpr double kBonnetChance = 0.4;
    static constexpr double kCoinsChance = 0.15;
    // How often a rewarded video is closed before its end (and its reward given up).
    static constexpr double kLeaveVideoChance = 0.2;
    static constexpr double kArrestChance = 0.5;
    // How often, after the first, a day starts with a drive in the officer's own car.
    static constexpr double kCarDriveChance = 0.4;

    // An autoplayer for `app`'s engine, on an object of its own kept across scenes; it starts
    // playing with the first frame of the scene loaded next.
    static Autoplayer& Attach(App& app, AutoplayOptions options);

    // Called once, before the autoplayer's first frame.
    void Configure(App& app, AutoplayOptions options);
    const AutoplayResult& Result() const { return result_; }

    void OnStart() override;
    // Main thread: narrates the coin label's changes, and ends the play when the wait in hand has
    // lasted kStuckSeconds.
    void OnFrame() override;

  private:
    // A vehicle of the day's queue, as the player sees it.
    struct Vehicle {
        platform::Ref<platform::SceneObject> root;
        int number = 0;  // its place in the queue, from 1
    };

    // The play and its steps, each a routine awaited by the one before.
    platform::Routine Play();
    platform::Routine PlayDay(int day);
    platform::Routine InspectVehicle(int day, int number);
    platform::Routine CheckPapers(int vehicle);
    platform::Routine LookIntoCab(Vehicle vehicle);
    platform::Routine LookUnderBonnet(Vehicle vehicle);
    platform::Routine ArrestASuspect();
    platform::Routine DriveVanToCamp();
    // Pauses the game and goes on again, as a player taking a break.
    platform::Routine PauseAndResume();
    // From the gameplay back to the menu (pause, home), where the rate prompt may wait, and on
    // into the saved day again.
    platform::Routine VisitMenu();
    // Walks into the shop of that day, takes one of its weapons and closes the panel.
    platform::Routine VisitShop(int day);
    // Walks to his own car, gets in, drives it into the road block ahead, stops, gets out and
    // walks back to the lever of `day` (autoplayer_vehicles.cpp).
    platform::Routine DriveOwnCar(int day);
    // Holds the steering key that turns the car's way of travel (forward on W, backward on S)
    // toward `target`, and neither once it points there (or either is gone).
    void SteerAt(const platform::SceneObject* target, platform::Key pedal,
                 const platform::SceneObject* car);
    // With a weapon in hand, shoots the spare tyre on the back of the waiting vehicle until it
    // bursts, and looks for what it hid; contrabandSeen_ says whether something showed.
    platform::Routine ShootSpareTyre(Vehicle vehicle);
    // Whether the object's drawn shape shows (a burst tyre is no longer drawn).
    bool Drawn(const platform::SceneObject& object) const;
    // The story (autoplayer_story.cpp): the opening cut scene, watched or skipped with its skip
    // control; the loudspeaker's announcement and the way to the office; the storage and its
    // raiders; the attack on the watch post, held until the win panel.
    platform::Routine MeetTheOpening();
    platform::Routine MeetTheAnnouncement(int day);
    platform::Routine VisitStorage(int day);
    platform::Routine DefendTheWatchPost(int day);
    // Main thread, every frame: narrates each story text as it comes up on screen.
    void WatchStory();
    // The guide book on the day's desk, when it lies there: opened with the use key (again a
    // moment later while something, an opening scene, keeps it from opening), read spread by
    // spread and closed with its close control.
    platform::Routine ReadGuideBook(int day);
    // The bag of the vehicle at the barrier on the inspection table: looked at and inspected (E).
    platform::Routine InspectLuggage(int day, int vehicle);
    // The sandwich on the desk by the booth, when it lies there.
    platform::Routine EatLunch(int day);
    // What the notebook on the patrol car's dashboard reads, its entries on one line.
    std::string NotebookReads() const;
    // Steers to `target` until within `stopAt` (horizontally) or until `until` holds; walked_
    // says whether it got there.
    platform::Routine Walk(glm::vec3 target, float stopAt = 0.3f, std::function<bool()> until = {});
    // --- Full-screen ads (autoplayer_ads.cpp) ----------------------------------------------------
    // No ad count-down, ad page or app-open backdrop on screen, nor one a moment ago.
    bool AdsClear() const;
    // Each frame: while an ad is up, lets go of the keys and taps the ad's close control once it
    // shows, as a player closes an ad.
    void WatchAds();
    // Each frame: narrates a dialogue of the coin request (no internet, no video) as it comes up.
    void WatchDialogues();
    // Returns at once when AdsClear(); otherwise waits until the ad is closed and gone.
    platform::Routine WaitOutAds();
    // Says what it does and taps a menu control once no ad and no rate prompt covers the screen;
    // a tap that something coming up in between took is tried again a second later.
    platform::Routine TapWhenClear(std::string path, std::string narration);
    // Leaves the app for a moment and comes back, twice, a few seconds apart: the first return
    // after a full-screen ad shows nothing, the second may bring an app-open ad.
    platform::Routine LeaveAndComeBack();
    // --- House promotions (autoplayer_promotions.cpp) -------------------------------------------
    // A promotion's dialog is on screen.
    bool PromotionShown() const;
    // An ad's count-down, page or app-open backdrop is on screen (over any promotion).
    bool FullScreenAdShown() const;
    // Each frame: while a promotion is up, lets go of the keys, reads it, waits out a reward
    // count-down, now and then taps GET, and closes it with its cross once the cross can be
    // pressed, as a player does.
    void WatchPromotions();
    // On the menu: narrates the promotion widgets' pictures and clips as they change.
    void WatchMenuPromotions();
    // Taps the menu's picture promotion when it shows, as a player curious about the game.
    void TapMenuPromotion();

    // Turns the view to `point` with the look axis.
    platform::Routine Aim(glm::vec3 point);
    // Aims at `item` and presses the use key.
    platform::Routine UseItem(glm::vec3 item);

    // --- What a player does and sees --------------------------------------------------------
    void Expect(std::string what);
    void Narrate(const std::string& text);
    void Stuck(const std::string& what);
    // A finger on the centre of the control at `path`; false when nothing answered.
    bool Tap(const std::string& path);
    void PressKey(platform::Key key);
    void HoldKey(platform::Key key, bool held);
    void ReleaseMovement();
    platform::SceneObject* Shown(std::string_view path) const;
    std::string TextOf(std::string_view path) const;
    // The view: where the eyes are and which way they look (degrees).
    std::optional<glm::vec3> Eyes() const;
    std::optional<glm::vec2> YawPitch() const;
    // The day whose layout shows (1-based), or 0.
    int DayShowing() const;
    bool GameCompleted() const;
    // The gameplay scene is up with a day (or the end of the game) on screen, seen from the eyes.
    bool GameplayShowing() const;
    std::vector<Vehicle> QueueOf(int day) const;
    std::optional<Vehicle> VehicleAtTheBarrier(int day) const;
    platform::SceneObject* FreeSuspect() const;
    int PrisonersAboard() const;
    void AskForCoins();
    void GiveUp();

    App* app_ = nullptr;
    AutoplayOptions options_;
    AutoplayResult result_;
    std::string waitingFor_ = "the game to start";
    double waitingSince_ = 0.0;
    std::optional<std::string> coinsSeen_;
    bool walked_ = false;
    std::optional<bool> papersAgree_;  // the verdict of the last CheckPapers, when it gave one
    bool weaponInHand_ = false;        // a shop handed him a weapon in this run
    bool contrabandSeen_ = false;      // the last ShootSpareTyre showed hidden goods
    bool droveOwnCar_ = false;         // he has driven his car in this run
    bool triedVanReset_ = false;       // he has tried the van's reset button in this run
    float degreesPerPixel_ = 0.1f;     // what the look axis turned per pixel, as last measured
    std::vector<platform::Key> held_;
    std::vector<std::string> storyShown_;  // the story texts on screen, as last narrated
    std::uint64_t storyReadAt_ = 0;        // the structure version the story was last read at
    double adSeenAt_ = -1e9;               // real seconds when an ad was last on screen
    bool closeTapped_ = false;             // for the ad page on screen now
    bool rewardedPageSeen_ = false;  // the ad page on screen now is a rewarded video, decided on
    bool leavesEarly_ = false;       // and it is to be closed before its end
    bool dialogueShown_[2] = {false, false};

    // The promotion on screen now, as the player has met it.
    struct PromotionSeen {
        bool seen = false;
        std::string title;
        double shownAt = 0.0;  // real seconds
        bool openStore = false;
        bool storeTapped = false;
        bool countDown = false;  // a reward count-down showed
        bool closeTapped = false;
        double tappedAt = -1e9;  // real seconds of its last tap on the dialog
    };
    PromotionSeen promotion_;
    int promotionsMet_ = 0;
    std::string menuPictureSeen_;
    std::string menuClipSeen_;
    // What Shown and TextOf found, for the scene as it stands.
    mutable Sightings sightings_;
    // DayShowing's answer and the structure version it holds for.
    mutable std::optional<std::pair<std::uint64_t, int>> dayShowing_;
    RatePromptAnswer ratePrompt_{[this](const std::string& text) { Narrate(text); }};
    NetworkRestore networkRestore_{[this](const std::string& text) { Narrate(text); }};
};

}  // namespace app
