/*
 * Watches a play from an object that outlives scene changes. Every frame it updates the ad watch;
 * in the gameplay scene it also narrates coin changes and, when the engine's structure version
 * moves, listens afresh to the accept and reject buttons. A click is then judged against the
 * papers on the counter.
 */
#include "app/play_watch.hpp"

#include <fmt/format.h>

#include "app/app.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "content/passports.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"

namespace app {

PlayWatch& PlayWatch::Attach(App& app) {
    auto& engine = app.GetEngine();
    auto& object = engine.CreateObject("PlayWatch");
    engine.KeepAcrossScenes(object);
    auto& watch = object.AddBehaviour<PlayWatch>();
    watch.app_ = &app;
    return watch;
}

void PlayWatch::Narrate(const std::string& text) {
    if (app_)
        app_->Narrate(text);
}

void PlayWatch::OnFrame() {
    auto& engine = GetEngine();
    ads_.Update(engine);
    if (engine.CurrentScene() != content::kGameplayScene)
        return;
    const int coins = game::SavedCoinManager::coins;
    // The first reading only sets the baseline. Going from 50 to 60 narrates "Coins: 60 (+10)".
    if (coinsSeen_ && coins != *coinsSeen_)
        Narrate(fmt::format("Coins: {} ({:+d})", coins, coins - *coinsSeen_));
    coinsSeen_ = coins;
    if (engine.StructureVersion() != structureSeen_) {
        structureSeen_ = engine.StructureVersion();
        ListenToDecisions();
    }
}

void PlayWatch::ListenToDecisions() {
    // Old connections are dropped before new ones are made, so the list holds only buttons found
    // in the current layout. Paths that lead to no button are skipped.
    decisions_.clear();
    auto& engine = GetEngine();
    if (decisionPaths_.empty())
        for (int day = 1; day <= content::kDayCount; ++day)
            for (const bool accept : {true, false})
                decisionPaths_.emplace_back(fmt::format("Days/Day{}/CheckpointControls/{}", day,
                                                        accept ? "Accept" : "Reject"),
                                            accept);
    for (const auto& [path, accept] : decisionPaths_) {
        auto* object = engine.FindByPath(path);
        auto* button = object ? object->GetBehaviour<platform::Button>() : nullptr;
        if (button)
            decisions_.push_back(
                button->onClick.AddListener([this, accept = accept] { Judge(accept); }));
    }
}

void PlayWatch::Judge(bool accepted) {
    auto* counter = GetEngine().FindByPath(std::string(content::kPassportObject));
    auto* documents = counter ? counter->GetBehaviour<content::PassportDocuments>() : nullptr;
    if (!documents)
        return;
    const content::TravellerPapers& papers = documents->papers;
    judgement_.decisions += 1;
    // Equality covers both correct cases: accepting papers that agree and rejecting papers that do
    // not.
    ++(accepted == papers.Agree() ? judgement_.correct : judgement_.wrong);
    judgement_.travellers.insert(papers.traveller);
    judgement_.mismatches += papers.Agree() ? 0 : 1;
}

}  // namespace app
