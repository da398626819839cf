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
#include "platform/packages/navigation_marker.hpp"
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
    (void)traveller;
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

// What the officer walks to around a queue vehicle. From the door to the bonnet and back he goes
// round the vehicle's front corner.
struct Autoplayer::VehicleParts {
    platform::Ref<platform::SceneObject> car;
    platform::SceneObject* driverSide = nullptr;
    platform::SceneObject* bonnetZone = nullptr;
    std::optional<glm::vec3> frontCorner;
};

Autoplayer::VehicleParts Autoplayer::PartsOf(platform::SceneObject* vehicle) {
    VehicleParts parts;
    parts.car = vehicle;
    auto part = [vehicle](const char* name) -> platform::SceneObject* {
        auto* found = vehicle ? vehicle->GetTransform().Find(name) : nullptr;
        return found ? &found->Object() : nullptr;
    };
    parts.driverSide = part("DriverSideZone");
    parts.bonnetZone = part("BonnetZone");
    if (parts.driverSide && parts.bonnetZone)
        parts.frontCorner = glm::vec3(parts.driverSide->GetTransform().Position().x, 0.0f,
                                      parts.bonnetZone->GetTransform().Position().z);
    return parts;
}

platform::Routine Autoplayer::Play() {
    auto& engine = GetEngine();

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
        if (manager->Completed() || (options_.days && result_.daysPlayed >= *options_.days))
            break;
        platform::Routine day = PlayDay(manager);
        co_await day;
        if (result_.stuck)
            co_return;
    }

    if (auto* manager = game::DayManager::instance.Get(); manager && manager->Completed())
        Narrate("Every day is played: the game is completed");
    result_.finished = true;
    engine.Quit();
}

platform::Routine Autoplayer::PlayDay(game::DayManager* manager) {
    auto& engine = GetEngine();
    const int day = manager->currentLevel;
    const int days = static_cast<int>(manager->levels.size());
    const bool lastToPlay =
        day + 1 >= days || (options_.days && result_.daysPlayed + 1 >= *options_.days);
    Narrate(fmt::format("Day {} of {} begins", day + 1, days));

    // The checkpoint: every vehicle of the day is called up, inspected, and accepted or turned back
    // by what its papers show.
    game::TriggerPlayAnimator* queue = engine.FindBehaviour<game::TriggerPlayAnimator>();
    while (queue && queue->CurrentCarIndex() < queue->VehicleCount()) {
        platform::Routine vehicle = InspectVehicle(queue, day);
        co_await vehicle;
    }

    // With prisoners aboard and nobody left to arrest (or no later day to play), the van takes them
    // to the labour camp.
    if (PrisonersAboard() > 0 && (!FreeSuspect() || lastToPlay)) {
        platform::Routine trip = DriveVanToCamp();
        co_await trip;
    }

    // The day is over once the end-of-day volume is reached. The arrow points there once enough
    // vehicles have crossed the line; before that the officer knows the way.
    Expect(fmt::format("the officer to reach the end of day {}", day + 1));
    auto* arrow = manager->NavigationObject
                      ? manager->NavigationObject->GetBehaviour<platform::NavigationMarker>()
                      : nullptr;
    const bool followsArrow = arrow && arrow->IsShown() && arrow->target;
    auto* endOfDay = followsArrow ? arrow->target.Get() : engine.FindByPath("EndOfDay");
    if (!endOfDay || !Officer()) {
        LogError("autoplay: the gameplay scene has no EndOfDay volume or no player");
        GiveUp();
        co_return;
    }
    Narrate(followsArrow ? "Follows the arrow to the end of the day"
                         : "Walks to the end of the day");
    WalkTo(endOfDay->GetTransform().Position());
    co_await platform::WaitUntil([this, manager, day] {
        return manager->currentLevel != day || manager->IsScheduled("LoadNextLevel") || Walked();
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
        app_->Progress(fmt::format("day {} of {} completed, {} played in this run{}", day + 1, days,
                                   result_.daysPlayed,
                                   options_.days ? fmt::format(" of {}", *options_.days) : ""));
}

platform::Routine Autoplayer::InspectVehicle(game::TriggerPlayAnimator* queue, int day) {
    auto& random = GetEngine().GetRandom();
    const int vehicle = queue->CurrentCarIndex();
    if (random.Chance(kCoinsChance))
        AskForCoins();

    Expect(fmt::format("vehicle {} of day {} to reach the barrier", vehicle + 1, day + 1));
    PressKey(queue->interactKey);
    Narrate(fmt::format("Pulls the lever: vehicle {} is called up", vehicle + 1));
    co_await platform::WaitUntil([queue] { return queue->HasReachedEndpoint(); });
    Narrate(fmt::format("Vehicle {} waits at the barrier", vehicle + 1));

    const bool opened = OpenPapers(static_cast<std::size_t>(day * queue->VehicleCount() + vehicle));
    co_await platform::NextFrame();
    const bool accept = opened ? PapersAgree() : random.Chance(0.8);

    // A look into the cab and under the bonnet, while the lever's zone is closed.
    const VehicleParts parts = PartsOf(VehicleAt(*queue, vehicle));
    if (parts.driverSide && random.Chance(kDoorChance)) {
        platform::Routine look = LookIntoCab(parts, vehicle);
        co_await look;
    }
    const bool atFront = parts.bonnetZone && random.Chance(kBonnetChance);
    if (atFront) {
        platform::Routine look = LookUnderBonnet(parts, vehicle);
        co_await look;
    }

    Tap(DayPath(day, fmt::format("CheckpointControls/{}", accept ? "Accept" : "Reject")));
    ++(accept ? result_.accepted : result_.rejected);
    Narrate(fmt::format("Vehicle {} {}", vehicle + 1, accept ? "accepted" : "turned back"));

    // A turned-back vehicle may leave a suspect behind at the booth.
    if (!accept && random.Chance(kArrestChance)) {
        platform::Routine arrest = ArrestASuspect();
        co_await arrest;
    }
    if (auto* post = GetEngine().FindByPath(DayPath(day, "Checkpoint/Post"))) {
        Expect(fmt::format("the officer to get back to the lever of day {}", day + 1));
        if (accept && atFront && parts.frontCorner) {
            WalkTo(*parts.frontCorner);
            co_await platform::WaitUntil([this] { return Walked(); });
        }
        WalkTo(post->GetTransform().Position());
        co_await platform::WaitUntil([this] { return Walked(); });
    }

    Expect(fmt::format("vehicle {} of day {} to leave", vehicle + 1, day + 1));
    co_await platform::WaitUntil([queue, vehicle] { return queue->CurrentCarIndex() != vehicle; });
}

platform::Routine Autoplayer::LookIntoCab(VehicleParts parts, int vehicle) {
    Expect(fmt::format("the officer to reach the door of vehicle {}", vehicle + 1));
    WalkTo(parts.driverSide->GetTransform().Position());
    co_await platform::WaitUntil([this] { return Walked(); });
    auto* door = parts.car ? parts.car->GetBehaviour<game::DoorOpener>() : nullptr;
    PressKey(door ? door->interactKey : platform::Key::F);
    co_await platform::WaitSeconds(kSwingSeconds);
    if (!door || !door->isOpen)
        co_return;
    Narrate("Opens the driver's door");
    const Occupant driver = DriverOf(parts.car.Get());
    if (!driver.out)
        co_return;
    PressKey(driver.exitKey);
    co_await platform::WaitSeconds(kLookSeconds);
    if (!driver.out())
        co_return;
    Narrate("Orders the driver out");
    PressKey(driver.reentryKey);
    co_await platform::NextFrame();
    if (driver.back())
        Narrate("Sends the driver back to his seat");
}

platform::Routine Autoplayer::LookUnderBonnet(VehicleParts parts, int vehicle) {
    Expect(fmt::format("the officer to reach the bonnet of vehicle {}", vehicle + 1));
    if (parts.frontCorner) {
        WalkTo(*parts.frontCorner);
        co_await platform::WaitUntil([this] { return Walked(); });
    }
    WalkTo(parts.bonnetZone->GetTransform().Position());
    co_await platform::WaitUntil([this] { return Walked(); });
    auto* bonnet = parts.bonnetZone->GetBehaviour<game::BonnetOpener>();
    PressKey(bonnet ? bonnet->interactKey : platform::Key::F);
    co_await platform::WaitSeconds(kSwingSeconds);
    if (bonnet && bonnet->IsOpen())
        Narrate("Opens the bonnet");
}

platform::Routine Autoplayer::ArrestASuspect() {
    auto* suspect = FreeSuspect();
    if (!suspect)
        co_return;
    const std::string name = suspect->Name();
    Expect("the officer to reach " + name);
    WalkTo(suspect->GetTransform().Position(), kUseDistance);
    co_await platform::WaitUntil([this] { return Walked(); });
    Tap(HudActionPath(HudAction::Arrest));
    // The one walked to, if nobody took him meanwhile.
    auto* still = FreeSuspect();
    if (still && still->Name() == name && Use(*still)) {
        result_.arrests += 1;
        Narrate(fmt::format("Arrests {}: he waits in the police van", name));
        Tap(HudActionPath(HudAction::TransferVan));
    }
}

platform::Routine Autoplayer::DriveVanToCamp() {
    auto& engine = GetEngine();
    const int aboard = PrisonersAboard();
    auto* vanObject = engine.FindByPath(kVan);
    auto* van = vanObject ? vanObject->GetBehaviour<game::pickPoliceVan>() : nullptr;
    auto* vanDoor = engine.FindByPath(kVanDoor);
    if (!van || !vanDoor)
        co_return;
    Expect("the officer to reach the police van");
    WalkTo(vanDoor->GetTransform().Position());
    co_await platform::WaitUntil([this] { return Walked(); });
    Tap(HudActionPath(HudAction::TransferPrisoners));
    if (!Use(*vanObject) || van->State() != game::pickPoliceVan::VanState::Driving)
        co_return;
    Narrate(fmt::format("Drives the police van to the labour camp with {} prisoner{}", aboard,
                        aboard == 1 ? "" : "s"));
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

}  // namespace app
