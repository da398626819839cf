#include "app/autoplay/autoplayer.hpp"

#include <algorithm>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "app/app.hpp"
#include "content/gameplay_hud.hpp"
#include "content/gameplay_scene.hpp"
#include "content/passport_documents.hpp"
#include "game/checkpoint/bonnet_opener.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/character_exit_trucker.hpp"
#include "game/checkpoint/door_opener.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "game/inspection/button_click_handler.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "game/session/day_manager.hpp"
#include "game/session/saved_coin_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/use_action.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"

namespace app {

namespace {

using content::HudAction;
using content::HudActionPath;

constexpr const char* kSuspects = "Suspects";
constexpr const char* kVan = "PoliceVan";
constexpr const char* kVanDoor = "PoliceVan/SideDoor";
constexpr const char* kVanSeats = "PoliceVan/Prisoners";
constexpr const char* kHandOver = "FinalCutScene/TransferPrisoners";
constexpr const char* kLeaveVan = "FinalCutScene/LeaveVan";
// How far from a person or an item the officer stops to use it: well within reach, clear of its
// collider.
constexpr float kUseDistance = 1.2f;
// A swing of a door or a bonnet, and the time a driver is looked at once out.
constexpr double kSwingSeconds = 1.2;
constexpr double kLookSeconds = 2.0;

std::string DayPath(int day, const std::string& rest) {
    return fmt::format("Days/Day{}/{}", day + 1, rest);
}

// The driver of a queue vehicle, whichever kind of occupant behaviour the vehicle has: `out` once
// he stands beside it, `back` once he is in his seat again (a car's driver is then hidden, a
// trucker seated).
struct Occupant {
    platform::Key exitKey = platform::Key::E;
    platform::Key reentryKey = platform::Key::Q;
    std::function<bool()> out;  // empty when the vehicle has no driver to order out
    std::function<bool()> back;
};

Occupant DriverOf(platform::SceneObject* vehicle) {
    if (!vehicle)
        return {};
    if (auto* car = vehicle->GetBehaviour<game::CharacterExit>()) {
        const platform::Ref<game::CharacterExit> exit(car);
        auto visible = [exit] {
            auto* driver = exit ? exit->character.Get() : nullptr;
            return driver && driver->ActiveInHierarchy();
        };
        return {car->exitKey, car->reentryKey,
                [exit, visible] { return exit && !exit->IsInsideCar() && visible(); },
                [visible] { return !visible(); }};
    }
    if (auto* truck = vehicle->GetBehaviour<game::CharacterExitTrucker>()) {
        const platform::Ref<game::CharacterExitTrucker> exit(truck);
        return {truck->exitKey, truck->reentryKey, [exit] { return exit && !exit->IsInsideCar(); },
                [exit] { return exit && exit->IsInsideCar(); }};
    }
    return {};
}

}  // namespace

Autoplayer& Autoplayer::Attach(App& app, AutoplayOptions options) {
    auto& engine = app.GetEngine();
    auto& object = engine.CreateObject("Autoplayer");
    engine.KeepAcrossScenes(object);
    auto& player = object.AddBehaviour<Autoplayer>();
    player.Configure(app, options);
    return player;
}

void Autoplayer::Configure(App& app, AutoplayOptions options) {
    app_ = &app;
    options_ = options;
}

void Autoplayer::OnStart() {
    GetEngine().KeepAcrossScenes(Object());
    waitingSince_ = GetEngine().GetTime().realTime;
    StartRoutine(Play());
}

platform::FirstPersonPlayer* Autoplayer::Officer() const {
    return platform::FirstPersonPlayer::FindThroughMainCamera(GetEngine());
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

void Autoplayer::PressKey(platform::Key key) {
    if (auto* input = GetEngine().GetSystem<platform::Input>()) {
        input->Press(key);
        input->Release(key);
    }
}

void Autoplayer::WalkTo(glm::vec3 target, float distance) {
    auto* officer = Officer();
    walker_ = officer;
    if (!officer)
        return;
    if (distance > 0.0f) {
        glm::vec3 away = officer->Object().GetTransform().Position() - target;
        away.y = 0.0f;
        if (glm::length(away) > distance)
            target += glm::normalize(away) * distance;
    }
    officer->WalkTo(target);
}

bool Autoplayer::Walked() const {
    const auto* officer = walker_.Get();
    return !officer || !officer->IsWalking();
}

bool Autoplayer::Use(const platform::SceneObject& item) {
    auto* officer = Officer();
    auto* use = officer ? officer->Object().GetBehaviourInChildren<platform::UseAction>() : nullptr;
    if (!use)
        return false;
    officer->LookAt(platform::UseAction::AimPoint(item));
    return use->Use().Used();
}

bool Autoplayer::OpenPapers(std::size_t traveller) {
    auto& engine = GetEngine();
    auto* papers = engine.FindByPath("Documents");
    auto* documents = papers ? papers->GetBehaviour<content::PassportDocuments>() : nullptr;
    if (!documents)
        return false;
    documents->traveller = traveller;
    Tap(HudActionPath(HudAction::ShowDocuments));
    if (!Use(*papers))
        return false;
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

void Autoplayer::AskForCoins() {
    Narrate("Asks for 10 coins for watching a video");
    if (Tap(content::CoinsForVideoPath()))
        result_.coinRequests += 1;
}

platform::SceneObject* Autoplayer::VehicleAt(const game::TriggerPlayAnimator& queue,
                                             int index) const {
    if (index < 0 || index >= static_cast<int>(queue.vehiclesToDeactivate.size()))
        return nullptr;
    return queue.vehiclesToDeactivate[static_cast<std::size_t>(index)].Get();
}

platform::SceneObject* Autoplayer::FreeSuspect() const {
    auto* suspects = GetEngine().FindByPath(kSuspects);
    if (!suspects)
        return nullptr;
    for (const auto* child : suspects->GetTransform().Children())
        if (child->Object().ActiveInHierarchy())
            return &child->Object();
    return nullptr;
}

int Autoplayer::PrisonersAboard() const {
    auto* seats = GetEngine().FindByPath(kVanSeats);
    int aboard = 0;
    if (seats)
        for (const auto* child : seats->GetTransform().Children())
            aboard += child->Object().ActiveInHierarchy() ? 1 : 0;
    return aboard;
}

void Autoplayer::OnFrame() {
    auto& engine = GetEngine();
    ads_.Update(engine);
    if (engine.CurrentScene() == content::kGameplayScene) {
        const int coins = game::SavedCoinManager::coins;
        if (coinsSeen_ && coins != *coinsSeen_)
            Narrate(fmt::format("Coins: {} ({:+d})", coins, coins - *coinsSeen_));
        coinsSeen_ = coins;
    }
    if (result_.finished || result_.stuck)
        return;
    if (engine.GetTime().realTime - waitingSince_ < kStuckSeconds)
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
    auto& random = engine.GetRandom();

    Expect("the main menu");
    co_await platform::WaitUntil([&engine] { return engine.CurrentScene() == "MainMenu"; });
    co_await platform::WaitRealSeconds(kMenuSeconds);
    Narrate("Autoplay presses Play");
    Tap(kPlayControl);

    Expect("the gameplay scene");
    co_await platform::WaitUntil([this, &engine] {
        return engine.CurrentScene() == content::kGameplayScene && game::DayManager::instance &&
               Officer() != nullptr;
    });

    for (;;) {
        game::DayManager* manager = game::DayManager::instance.Get();
        if (!manager) {
            Expect("the day manager");
            co_await platform::WaitUntil(
                [] { return static_cast<bool>(game::DayManager::instance); });
            continue;
        }
        const bool lastToPlay =
            manager->currentLevel + 1 >= static_cast<int>(manager->levels.size()) ||
            (options_.days && result_.daysPlayed + 1 >= *options_.days);
        if (manager->Completed() || (options_.days && result_.daysPlayed >= *options_.days))
            break;
        const int day = manager->currentLevel;
        const int days = static_cast<int>(manager->levels.size());
        Narrate(fmt::format("Day {} of {} begins", day + 1, days));

        // The checkpoint: every vehicle of the day is called up, inspected, and accepted or turned
        // back by what its papers show.
        game::TriggerPlayAnimator* queue = engine.FindBehaviour<game::TriggerPlayAnimator>();
        const std::string post = DayPath(day, "Checkpoint/Post");
        while (queue && queue->CurrentCarIndex() < queue->VehicleCount()) {
            const int vehicle = queue->CurrentCarIndex();
            if (random.Chance(kCoinsChance))
                AskForCoins();

            Expect(fmt::format("vehicle {} of day {} to reach the barrier", vehicle + 1, day + 1));
            PressKey(queue->interactKey);
            Narrate(fmt::format("Pulls the lever: vehicle {} is called up", vehicle + 1));
            co_await platform::WaitUntil([queue] { return queue->HasReachedEndpoint(); });
            Narrate(fmt::format("Vehicle {} waits at the barrier", vehicle + 1));

            const bool opened =
                OpenPapers(static_cast<std::size_t>(day * queue->VehicleCount() + vehicle));
            co_await platform::NextFrame();
            const bool accept = opened ? PapersAgree() : random.Chance(0.8);

            // A look into the cab and under the bonnet, while the lever's zone is closed. From the
            // door to the bonnet and back the officer goes round the vehicle's front corner.
            const platform::Ref<platform::SceneObject> car(VehicleAt(*queue, vehicle));
            auto part = [&car](const char* name) -> platform::SceneObject* {
                auto* found = car ? car->GetTransform().Find(name) : nullptr;
                return found ? &found->Object() : nullptr;
            };
            auto* side = part("DriverSideZone");
            auto* bonnetZone = part("BonnetZone");
            std::optional<glm::vec3> corner;
            if (side && bonnetZone)
                corner = glm::vec3(side->GetTransform().Position().x, 0.0f,
                                   bonnetZone->GetTransform().Position().z);
            if (side && random.Chance(kDoorChance)) {
                Expect(fmt::format("the officer to reach the door of vehicle {}", vehicle + 1));
                WalkTo(side->GetTransform().Position());
                co_await platform::WaitUntil([this] { return Walked(); });
                auto* door = car ? car->GetBehaviour<game::DoorOpener>() : nullptr;
                PressKey(door ? door->interactKey : platform::Key::F);
                co_await platform::WaitSeconds(kSwingSeconds);
                if (door && door->isOpen) {
                    Narrate("Opens the driver's door");
                    const Occupant driver = DriverOf(car.Get());
                    if (driver.out) {
                        PressKey(driver.exitKey);
                        co_await platform::WaitSeconds(kLookSeconds);
                        if (driver.out()) {
                            Narrate("Orders the driver out");
                            PressKey(driver.reentryKey);
                            co_await platform::NextFrame();
                            if (driver.back())
                                Narrate("Sends the driver back to his seat");
                        }
                    }
                }
            }
            bool atFront = false;
            if (bonnetZone && random.Chance(kBonnetChance)) {
                Expect(fmt::format("the officer to reach the bonnet of vehicle {}", vehicle + 1));
                if (corner) {
                    WalkTo(*corner);
                    co_await platform::WaitUntil([this] { return Walked(); });
                }
                WalkTo(bonnetZone->GetTransform().Position());
                co_await platform::WaitUntil([this] { return Walked(); });
                atFront = true;
                auto* bonnet = bonnetZone->GetBehaviour<game::BonnetOpener>();
                PressKey(bonnet ? bonnet->interactKey : platform::Key::F);
                co_await platform::WaitSeconds(kSwingSeconds);
                if (bonnet && bonnet->IsOpen())
                    Narrate("Opens the bonnet");
            }

            Tap(DayPath(day, fmt::format("CheckpointControls/{}", accept ? "Accept" : "Reject")));
            ++(accept ? result_.accepted : result_.rejected);
            Narrate(fmt::format("Vehicle {} {}", vehicle + 1, accept ? "accepted" : "turned back"));

            // A turned-back vehicle may leave a suspect behind at the booth.
            if (!accept && random.Chance(kArrestChance)) {
                if (auto* suspect = FreeSuspect()) {
                    const std::string name = suspect->Name();
                    Expect("the officer to reach " + name);
                    WalkTo(suspect->GetTransform().Position(), kUseDistance);
                    co_await platform::WaitUntil([this] { return Walked(); });
                    Tap(HudActionPath(HudAction::Arrest));
                    if (auto* still = FreeSuspect();
                        still && still->Name() == name && Use(*still)) {
                        result_.arrests += 1;
                        Narrate(fmt::format("Arrests {}: he waits in the police van", name));
                        Tap(HudActionPath(HudAction::TransferVan));
                    }
                }
            }
            if (auto* back = engine.FindByPath(post)) {
                Expect(fmt::format("the officer to get back to the lever of day {}", day + 1));
                if (accept && atFront && corner) {
                    WalkTo(*corner);
                    co_await platform::WaitUntil([this] { return Walked(); });
                }
                WalkTo(back->GetTransform().Position());
                co_await platform::WaitUntil([this] { return Walked(); });
            }

            Expect(fmt::format("vehicle {} of day {} to leave", vehicle + 1, day + 1));
            co_await platform::WaitUntil(
                [queue, vehicle] { return queue->CurrentCarIndex() != vehicle; });
        }

        // With prisoners aboard and nobody left to arrest (or no later day to play), the van takes
        // them to the labour camp.
        const int aboard = PrisonersAboard();
        auto* vanObject = engine.FindByPath(kVan);
        auto* van = vanObject ? vanObject->GetBehaviour<game::pickPoliceVan>() : nullptr;
        auto* vanDoor = engine.FindByPath(kVanDoor);
        if (aboard > 0 && van && vanDoor && (!FreeSuspect() || lastToPlay)) {
            Expect("the officer to reach the police van");
            WalkTo(vanDoor->GetTransform().Position());
            co_await platform::WaitUntil([this] { return Walked(); });
            Tap(HudActionPath(HudAction::TransferPrisoners));
            if (Use(*vanObject) && van->State() == game::pickPoliceVan::VanState::Driving) {
                Narrate(fmt::format("Drives the police van to the labour camp with {} prisoner{}",
                                    aboard, aboard == 1 ? "" : "s"));
                Expect("the police van to reach the labour camp");
                if (auto* input = engine.GetSystem<platform::Input>())
                    input->Press(platform::Key::W);
                co_await platform::WaitUntil(
                    [van] { return van->State() == game::pickPoliceVan::VanState::Stopped; });
                if (auto* input = engine.GetSystem<platform::Input>())
                    input->Release(platform::Key::W);
                co_await platform::NextFrame();
                Tap(kHandOver);
                co_await platform::NextFrame();
                const int transferred = aboard - PrisonersAboard();
                result_.prisonersTransferred += transferred;
                Narrate(fmt::format("Hands {} prisoner{} over at the labour camp", transferred,
                                    transferred == 1 ? "" : "s"));
                Tap(kLeaveVan);
                co_await platform::NextFrame();
            }
        }

        // The day is over once the end-of-day volume is reached: walk there along the marker's way.
        Expect(fmt::format("the officer to reach the end of day {}", day + 1));
        auto* endOfDay = engine.FindByPath("EndOfDay");
        if (!endOfDay || !Officer()) {
            LogError("autoplay: the gameplay scene has no EndOfDay volume or no player");
            GiveUp();
            co_return;
        }
        WalkTo(endOfDay->GetTransform().Position());
        co_await platform::WaitUntil([this, manager, day] {
            return manager->currentLevel != day || manager->IsScheduled("LoadNextLevel") ||
                   Walked();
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
        if (app_)
            app_->Progress(fmt::format("day {} of {} completed, {} played in this run{}", day + 1,
                                       days, result_.daysPlayed,
                                       options_.days ? fmt::format(" of {}", *options_.days) : ""));
    }

    if (auto* manager = game::DayManager::instance.Get(); manager && manager->Completed())
        Narrate("Every day is played: the game is completed");
    result_.finished = true;
    engine.Quit();
}

}  // namespace app
