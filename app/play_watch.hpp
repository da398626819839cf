#pragma once
// The play's observer beside the autoplayer: it plays nothing, it watches the game for the
// narrative and the summary. It tells the story of each ad the game asks for (AdWatch), narrates
// changes of the coin balance, and judges each decision at the checkpoint against the papers on
// the counter at that moment: a correct decision accepts papers that agree in every pair and turns
// back papers that do not.
//
// Kept apart from the autoplayer on purpose: it reads the game's own state, which the autoplayer,
// limited to what a player sees, must not.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ad_watch.hpp"
#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"

namespace app {

class App;

struct PlayJudgement {
    int decisions = 0;
    int correct = 0;
    int wrong = 0;
    std::set<std::string> travellers;  // whose papers were on the counter at a decision
    int mismatches = 0;                // decisions on papers that disagree in a pair
};

class PlayWatch : public platform::Behaviour {
  public:
    // A watch for `app`'s engine, on an object of its own kept across scenes.
    static PlayWatch& Attach(App& app);

    const PlayJudgement& Judgement() const { return judgement_; }
    // The game's ShowAd requests so far, by AdType value.
    const std::array<int, AdWatch::kAdTypes>& Requested() const { return ads_.Requested(); }
    // What the banners did so far, by BannerAdTypes value.
    const std::array<AdWatch::BannerCounts, AdWatch::kBannerKinds>& Banners() const {
        return ads_.Banners();
    }

    // Main thread, once per frame: ads, coins, and the decision controls of a newly laid out
    // gameplay scene.
    void OnFrame() override;

  private:
    void Narrate(const std::string& text);
    void Judge(bool accepted);
    void ListenToDecisions();

    App* app_ = nullptr;
    PlayJudgement judgement_;
    std::optional<int> coinsSeen_;
    std::uint64_t structureSeen_ = 0;
    std::vector<platform::Connection> decisions_;
    // Each day's accept and reject buttons, in the order they are listened to; made once.
    std::vector<std::pair<std::string, bool>> decisionPaths_;
    AdWatch ads_{[this](const std::string& text) { Narrate(text); }};
};

}  // namespace app
