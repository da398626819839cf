#pragma once
// The table printed at the end of `checkpoint play`: what was played, what the ads did, what was
// reported and how fast the virtual clock ran. Read from the run's systems when the play ends.

#include <array>
#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/autoplay/autoplayer.hpp"
#include "app/play_watch.hpp"
#include "platform/engine/log.hpp"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class App;

// Counts, from the game's own information lines as they are written, the coins the cash buttons
// paid and fined and the weapons the shop handed over. Attach it before the play starts; the log
// keeps it. Log sinks may be written from any thread.
class PlayTally : public platform::LogSink {
  public:
    static std::shared_ptr<PlayTally> Attach(platform::Engine& engine);

    void Write(platform::LogLevel level, std::string_view text) override;

    int CoinsPaid() const { return paid_; }
    int CoinsFined() const { return fined_; }
    int WeaponsTaken() const { return weapons_; }
    int TyresBurst() const { return tyres_; }
    int BarriersBroken() const { return barriers_; }
    // What the scenes wire around the checkpoint did: the traffic, the doors, the first day's
    // guided check and the fifth day's armoury.
    int TrafficWaypoints() const { return trafficWaypoints_; }
    int DeliveriesParked() const { return deliveries_; }
    int DoorSwings() const { return doorSwings_; }
    int GuidedChecks() const { return guidedChecks_; }
    int ArmouryVisits() const { return armouryVisits_; }
    // The scene events met: nightfalls, connectivity dialogs put up, and the van's resets.
    int Nightfalls() const { return nightfalls_; }
    int ConnectivityDialogs() const { return connectivityDialogs_; }
    int VanResets() const { return vanResets_; }
    // Store pages of promoted games opened, from the promotions' dialog and from the menu's
    // widgets.
    int StorePagesOpened() const { return storePages_; }
    int StorePagesFromWidgets() const { return storePagesFromWidgets_; }

  private:
    std::atomic<int> paid_{0};
    std::atomic<int> fined_{0};
    std::atomic<int> weapons_{0};
    std::atomic<int> tyres_{0};
    std::atomic<int> barriers_{0};
    std::atomic<int> trafficWaypoints_{0};
    std::atomic<int> deliveries_{0};
    std::atomic<int> doorSwings_{0};
    std::atomic<int> guidedChecks_{0};
    std::atomic<int> armouryVisits_{0};
    std::atomic<int> nightfalls_{0};
    std::atomic<int> connectivityDialogs_{0};
    std::atomic<int> vanResets_{0};
    std::atomic<int> storePages_{0};
    std::atomic<int> storePagesFromWidgets_{0};
};

struct PlaySummary {
    struct AdLine {
        std::string format;
        int requested = 0;  // asked of the ad controller by the game
        int shown = 0;      // opened full screen by the ad SDK
        int fellBack = 0;   // requested but not shown
    };

    int daysPlayed = 0;
    int days = 0;
    int accepted = 0;
    int rejected = 0;
    PlayJudgement judgement;  // the decisions at the checkpoint, judged by the papers
    int stuckSteps = 0;       // steps the autoplayer could not take, each said in the narrative
    std::array<AdLine, 4> ads;
    std::string remoteConfig = "not fetched";  // the fetch's outcome
    std::size_t switchesOn = 0;                // remote values reading true at the end
    struct BannerLine {
        std::string kind;
        AdWatch::BannerCounts counts;
    };
    std::array<BannerLine, AdWatch::kBannerKinds> banners;
    int arrests = 0;
    int prisonersTransferred = 0;
    int timedAds = 0;  // interstitials the timed-ad countdown asked for (in the line above too)
    int sessionMilestones = 0;
    std::string lastSessionMilestone;
    int coinRequests = 0;  // taps on the coins-for-a-video button
    // The story as the autoplayer met it.
    int cutScenesWatched = 0;
    int cutSceneSkips = 0;
    int announcements = 0;
    int wavesDrivenOff = 0;
    int attacksHeld = 0;
    int rewardsGranted = 0;
    int coins = 0;
    int coinsPaid = 0;         // by the cash buttons
    int coinsFined = 0;        // by the fine button
    int weaponsTaken = 0;      // handed over by the shop
    int tyresBurst = 0;        // tyres the game burst
    int contrabandFound = 0;   // goods the autoplayer saw a burst tyre reveal
    int barriersBroken = 0;    // broken copies of road blocks the game made
    int carDrives = 0;         // drives in the officer's own car
    int trafficWaypoints = 0;  // reached by the looping traffic while the delivery car drove
    int deliveriesParked = 0;
    int doorSwings = 0;     // the booth's and the office's doors swinging open
    int guidedChecks = 0;   // the first day's guided check followed to its end
    int armouryVisits = 0;  // walks into the fifth day's armoury
    int nightfalls = 0;
    int connectivityDialogs = 0;  // times the no-internet dialog stopped the game
    int vanResets = 0;            // the police van put back on its reset point
    int guideBookReadings = 0;    // by the autoplayer, opened and read through
    int guideBookOpened = 0;      // "Picked_Up_Guide_Book" reported
    int guideBookClosed = 0;      // "Guide_Book_Closed" reported
    int luggageInspected = 0;
    int lunchesEaten = 0;
    std::string notebook;  // the shared notebook's counts at the end, "name count, ..."
    // House promotions the manager showed (its "CP_INTERSTITIAL" and "CP_REWARD" reports), the
    // autoplayer closed, and the store pages they opened.
    int promotionsInterstitial = 0;
    int promotionsRewarded = 0;
    int promotionsClosed = 0;
    int countDownsWaited = 0;
    int storePagesOpened = 0;
    int storePagesFromWidgets = 0;
    std::size_t analyticsEvents = 0;
    std::size_t warnings = 0;
    std::size_t errors = 0;
    std::size_t faults = 0;  // engine faults, among the errors
    double virtualSeconds = 0.0;
    double realSeconds = 0.0;

    // `tally`, when given, fills the cash and shop lines.
    static PlaySummary Gather(App& app, const AutoplayResult& result, const PlayWatch& watch,
                              const PlayTally* tally = nullptr);
    void Print(std::ostream& out) const;
    // The printed table without the wall-clock lines, which differ from run to run.
    void PrintPlayed(std::ostream& out) const;
    // The figures and the lines of PrintPlayed, for the trace's "summary" record.
    nlohmann::json TraceFields() const;
};

}  // namespace app
