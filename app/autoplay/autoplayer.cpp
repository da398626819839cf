#include "app/autoplay/autoplayer.hpp"

#include <fmt/format.h>

#include "ads/ad_controller.hpp"
#include "app/app.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/button_click_handler.hpp"
#include "game/session/day_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"

namespace app {

namespace {

platform::FirstPersonPlayer* Player(platform::Engine& engine) {
    return platform::FirstPersonPlayer::FindThroughMainCamera(engine);
}

}  // namespace

void Autoplayer::Configure(App& app, AutoplayOptions options) {
    app_ = &app;
    options_ = options;
}

void Autoplayer::OnStart() {
    GetEngine().KeepAcrossScenes(Object());
    waitingSince_ = GetEngine().GetTime().realTime;
    StartRoutine(Play());
}

void Autoplayer::Expect(std::string what) {
    waitingFor_ = std::move(what);
    waitingSince_ = GetEngine().GetTime().realTime;
}

void Autoplayer::Narrate(const std::string& text) {
    if (app_)
        app_->Narrate(text);
}

bool Autoplayer::Tap(const std::string& path) {
    auto* target = GetEngine().FindByPath(path);
    if (!target) {
        LogWarning("autoplay: no control at '" + path + "'");
        return false;
    }
    const auto result = platform::Click(GetEngine(), *target);
    if (!result.Clicked())
        LogWarning("autoplay: " + result.message);
    return result.Clicked();
}

bool Autoplayer::OpenPapers(std::size_t traveller) {
    auto& engine = GetEngine();
    auto* papers = engine.FindByPath("Documents");
    auto* documents = papers ? papers->GetBehaviour<content::PassportDocuments>() : nullptr;
    auto* officer = Player(engine);
    auto* use = officer ? officer->Object().GetBehaviourInChildren<platform::UseAction>() : nullptr;
    if (!documents || !use)
        return false;
    documents->traveller = traveller;
    officer->LookAt(papers->GetTransform().Position());
    use->Use();
    return Tap("DocumentCanvas/ShowDocumentsButton");
}

bool Autoplayer::PapersAgree() {
    // The three pairs of the permit and the passport, each tapped as the officer would and read.
    static constexpr std::pair<const char*, const char*> kPairs[] = {
        {"Permit/GrantedTo", "Passport/Name"},
        {"Permit/ValidTo", "Passport/DateofExp"},
        {"Permit/PassportNum", "Passport/PassportNumber"},
    };
    const std::string panel = "DocumentCanvas/DocumentPanel/";
    bool agree = true;
    for (const auto& [permit, passport] : kPairs) {
        Tap(panel + permit);
        Tap(panel + passport);
        auto field = [this](const std::string& path) -> std::optional<std::string> {
            auto* object = GetEngine().FindByPath(path);
            auto* button = object ? object->GetBehaviour<platform::Button>() : nullptr;
            return button ? game::ButtonClickHandler::FieldValue(*button) : std::nullopt;
        };
        const auto left = field(panel + permit);
        const auto right = field(panel + passport);
        agree = agree && left && right && *left == *right;
    }
    Tap(panel + "BackButton");
    Narrate(agree ? "The papers match" : "The papers do not match");
    return agree;
}

void Autoplayer::OnFrame() {
    if (!listening_) {
        if (auto* controller = ads::LiveAdController()) {
            listening_ = true;
            showAdListener_ =
                controller->onShowAd.AddListener([requested = requested_](ads::AdType type) {
                    const auto index = static_cast<std::size_t>(type);
                    if (index < requested->size())
                        (*requested)[index] += 1;
                });
        }
    }
    if (result_.finished || result_.stuck)
        return;
    if (GetEngine().GetTime().realTime - waitingSince_ < kStuckSeconds)
        return;
    GiveUp();
}

void Autoplayer::GiveUp() {
    result_.stuck = true;
    result_.waitingFor = waitingFor_;
    StopAllRoutines();
    LogError(
        fmt::format("autoplay stuck: no progress for {:.0f} virtual seconds while waiting for {}",
                    kStuckSeconds, waitingFor_));
    GetEngine().Quit();
}

platform::Routine Autoplayer::Play() {
    auto& engine = GetEngine();

    Expect("the main menu");
    co_await platform::WaitUntil([&engine] { return engine.CurrentScene() == "MainMenu"; });
    co_await platform::WaitRealSeconds(kMenuSeconds);
    Narrate("Autoplay presses Play");
    Tap(kPlayControl);

    Expect("the gameplay scene");
    co_await platform::WaitUntil([&engine] {
        return engine.CurrentScene() == content::kGameplayScene && game::DayManager::instance &&
               Player(engine) != nullptr;
    });

    for (;;) {
        game::DayManager* manager = game::DayManager::instance.Get();
        if (!manager) {
            Expect("the day manager");
            co_await platform::WaitUntil(
                [] { return static_cast<bool>(game::DayManager::instance); });
            continue;
        }
        if (manager->Completed() || (options_.days && result_.daysPlayed >= *options_.days))
            break;
        const int day = manager->currentLevel;
        Narrate(fmt::format("Day {} of {} begins", day + 1, manager->levels.size()));

        // The checkpoint: every vehicle of the day is called up, its papers checked, and it is
        // accepted or turned back by what they show.
        game::TriggerPlayAnimator* queue = engine.FindBehaviour<game::TriggerPlayAnimator>();
        auto* input = engine.GetSystem<platform::Input>();
        while (queue && input && queue->CurrentCarIndex() < queue->VehicleCount()) {
            const int vehicle = queue->CurrentCarIndex();
            Expect(fmt::format("vehicle {} of day {} to reach the barrier", vehicle + 1, day + 1));
            input->Press(platform::Key::F);
            co_await platform::NextFrame();
            input->Release(platform::Key::F);
            co_await platform::WaitUntil([queue] { return queue->HasReachedEndpoint(); });
            Narrate(fmt::format("Vehicle {} waits at the barrier", vehicle + 1));

            const bool opened =
                OpenPapers(static_cast<std::size_t>(day * queue->VehicleCount() + vehicle));
            co_await platform::NextFrame();
            const bool accept = opened ? PapersAgree() : engine.GetRandom().Chance(0.8);
            const std::string control = fmt::format("Days/Day{}/CheckpointControls/{}", day + 1,
                                                    accept ? "Accept" : "Reject");
            Tap(control);
            ++(accept ? result_.accepted : result_.rejected);
            Narrate(fmt::format("Vehicle {} {}", vehicle + 1, accept ? "accepted" : "turned back"));
            Expect(fmt::format("vehicle {} of day {} to leave", vehicle + 1, day + 1));
            co_await platform::WaitUntil(
                [queue, vehicle] { return queue->CurrentCarIndex() != vehicle; });
            co_await platform::WaitRealSeconds(0.5);
        }

        // The day is over once the end-of-day volume is reached: walk there along the marker's way.
        Expect(fmt::format("the officer to reach the end of day {}", day + 1));
        auto* endOfDay = engine.FindByPath("EndOfDay");
        auto* officer = Player(engine);
        if (!endOfDay || !officer) {
            LogError("autoplay: the gameplay scene has no EndOfDay volume or no player");
            GiveUp();
            co_return;
        }
        officer->WalkTo(endOfDay->GetTransform().Position());
        co_await platform::WaitUntil([manager, day, officer] {
            return manager->currentLevel != day || manager->IsScheduled("LoadNextLevel") ||
                   !officer->IsWalking();
        });

        Expect(fmt::format("day {} to end", day + 1));
        co_await platform::WaitUntil([manager, day] { return manager->currentLevel != day; });
        if (!manager->Completed()) {
            Expect(fmt::format("day {} to be saved", day + 2));
            co_await platform::WaitUntil([&engine, manager] {
                return engine.Settings().GetInt("CurrentLevel", -1) == manager->currentLevel ||
                       manager->Completed();
            });
        }
        result_.daysPlayed += 1;
        Narrate(fmt::format("Day {} completed", day + 1));
    }

    if (auto* manager = game::DayManager::instance.Get(); manager && manager->Completed())
        Narrate("Every day is played: the game is completed");
    result_.finished = true;
    engine.Quit();
}

}  // namespace app
