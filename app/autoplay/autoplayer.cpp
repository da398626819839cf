#include "app/autoplay/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "app/app.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/click.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

namespace app {

namespace {

// Where things are on the gameplay screen and in its world, by the names the scene gives them.
constexpr const char* kGameplayScene = "GameplayFinal 1";
constexpr const char* kPapers = "Documents";
constexpr const char* kShowDocumentsAction = "HUD/Actions/ShowDocuments";
constexpr const char* kArrestAction = "HUD/Actions/Arrest";
constexpr const char* kTransferVanAction = "HUD/Actions/TransferVan";
constexpr const char* kTransferPrisonersAction = "HUD/Actions/TransferPrisoners";
constexpr const char* kCoinsForVideo = "HUD/CoinsForVideo";
constexpr const char* kCoinLabel = "HUD/CoinLabel";
constexpr const char* kPauseButton = "HUD/PauseButton";
constexpr const char* kResumeButton = "HUD/PausePanel/Resume";
constexpr const char* kHomeButton = "HUD/PausePanel/Home";
constexpr const char* kExitControl = "MenuCanvas/Exit";
constexpr const char* kStayControl = "MenuCanvas/ExitPanel/No";
// The button a decision earns comes up at the top of the screen; one of these shows.
constexpr const char* kCashButtons[] = {"HUD/Cash/Pay", "HUD/Cash/Pay200", "HUD/Cash/Fine"};
// Vlad's hut stands on the third day only, south of the booth; walking in opens his panel.
constexpr const char* kShopCounter = "VladShop/Counter";
constexpr const char* kShopPanel = "VladShopCanvas/ShopPanel";
constexpr const char* kShopItems[] = {"Pistol", "Shotgun", "Rifle"};
// The menu asks for a rating once this many days are done; the play looks in after them.
constexpr int kMenuVisitAfterDays = 2;
constexpr const char* kOpenPanel = "DocumentCanvas/ShowDocumentsButton";
constexpr const char* kPanel = "DocumentCanvas/DocumentPanel";
constexpr const char* kResult = "DocumentCanvas/DocumentPanel/ResultText";
constexpr const char* kBack = "DocumentCanvas/DocumentPanel/BackButton";
constexpr const char* kSuspects = "Suspects";
constexpr const char* kVan = "PoliceVan";
constexpr const char* kVanSeats = "PoliceVan/Prisoners";
constexpr const char* kDriving = "TravelScenario";
constexpr const char* kArrived = "FinalCutScene";
constexpr const char* kResetVan = "TravelScenario/ResetVan";
constexpr const char* kHandOver = "FinalCutScene/TransferPrisoners";
constexpr const char* kLeaveVan = "FinalCutScene/LeaveVan";
constexpr const char* kEndOfDay = "EndOfDay/GroundMarking";
constexpr const char* kArrow = "Arrow";
constexpr const char* kGameCompleted = "GameplayAnnouncements/GameCompleted";

// The keys the game tells the player about: the lever, doors and bonnets (F), ordering the
// driver out (E) and back (Q), the use action (E), walking (W, A, D).
constexpr platform::Key kInteract = platform::Key::F;
constexpr platform::Key kOrderOut = platform::Key::E;
constexpr platform::Key kSendBack = platform::Key::Q;
constexpr platform::Key kUse = platform::Key::E;

// How far from a person or an item the officer stops to use it: well within reach.
constexpr float kUseDistance = 1.2f;
// A swing of a door or a bonnet, and the time a driver is looked at once out.
constexpr double kSwingSeconds = 1.2;
constexpr double kLookSeconds = 2.0;
// A walk that gets nowhere for this long is given up.
constexpr double kWalkSeconds = 30.0;

// The three pairs of the permit and the passport, as the panel lays them out.
struct PairOnPanel {
    const char* permit;
    const char* passport;
};
constexpr PairOnPanel kPairs[] = {
    {"Permit/GrantedTo", "Passport/Name"},
    {"Permit/ValidTo", "Passport/DateofExp"},
    {"Permit/PassportNum", "Passport/PassportNumber"},
};

std::string DayPath(int day, const std::string& rest) {
    return fmt::format("Days/Day{}/{}", day, rest);
}

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

float WrapDegrees(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

// How far a drawn part has turned from the way its vehicle faces, in degrees.
float TurnedDegrees(const platform::SceneObject& part, const platform::SceneObject& vehicle) {
    const glm::quat relative =
        glm::inverse(vehicle.GetTransform().Rotation()) * part.GetTransform().Rotation();
    return glm::degrees(glm::angle(relative));
}

// A drawn part of a vehicle, anywhere below its root.
const platform::SceneObject* Part(const platform::SceneObject& vehicle, const char* name) {
    for (const platform::Transform* child : vehicle.GetTransform().Children()) {
        if (child->Object().Name() == name)
            return &child->Object();
        if (const auto* found = Part(child->Object(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

Autoplayer& Autoplayer::Attach(App& app, AutoplayOptions options) {
    auto& engine = app.GetEngine();
    auto& object = engine.CreateObject("Autoplayer");
    // The routine starts in the menu and goes on in the gameplay scene, so its object has to
    // survive the change of scene.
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
    // Starts the stall clock now; left at an earlier value, it would count time from before the
    // autoplayer ran as waiting.
    waitingSince_ = GetEngine().GetTime().realTime;
    StartRoutine(Play());
}

// --- What a player does and sees ----------------------------------------------------------------

void Autoplayer::Expect(std::string what) {
    waitingFor_ = std::move(what);
    waitingSince_ = GetEngine().GetTime().realTime;
}

void Autoplayer::Narrate(const std::string& text) {
    if (app_)
        app_->Narrate(text);
}

void Autoplayer::Stuck(const std::string& what) {
    result_.stuckSteps += 1;
    Narrate("Stuck: " + what);
}

bool Autoplayer::Tap(const std::string& path) {
    auto* target = GetEngine().FindByPath(path);
    if (!target || !target->ActiveInHierarchy()) {
        LogWarning("autoplay: no control shows at '" + path + "'");
        return false;
    }
    const auto result = platform::TapCentre(GetEngine(), *target);
    if (!result.Clicked())
        LogWarning("autoplay: " + result.message);
    else if (result.object != target->Path())
        LogWarning("autoplay: the tap on " + path + " reached " + result.object);
    return result.Clicked() && result.object == target->Path();
}

// Press and release come in the same call, a tap and not a hold; DriveVanToCamp needs W held and
// so drives the input itself.
void Autoplayer::PressKey(platform::Key key) {
    if (auto* input = GetEngine().GetSystem<platform::Input>()) {
        input->Press(key);
        input->Release(key);
    }
}

void Autoplayer::HoldKey(platform::Key key, bool held) {
    auto* input = GetEngine().GetSystem<platform::Input>();
    const auto at = std::find(held_.begin(), held_.end(), key);
    if (!input || held == (at != held_.end()))
        return;
    if (held) {
        input->Press(key);
        held_.push_back(key);
    } else {
        input->Release(key);
        held_.erase(at);
    }
}

void Autoplayer::ReleaseMovement() {
    for (platform::Key key : std::vector<platform::Key>(held_))
        HoldKey(key, false);
}

platform::SceneObject* Autoplayer::Shown(std::string_view path) const {
    return sightings_.Shown(GetEngine(), path);
}

std::string Autoplayer::TextOf(std::string_view path) const {
    const auto* text = sightings_.TextShown(GetEngine(), path);
    return text ? text->text : "";
}

std::optional<glm::vec3> Autoplayer::Eyes() const {
    const auto* camera = platform::Camera::Main(GetEngine());
    if (!camera)
        return std::nullopt;
    return camera->Object().GetTransform().Position();
}

std::optional<glm::vec2> Autoplayer::YawPitch() const {
    const auto* camera = platform::Camera::Main(GetEngine());
    if (!camera)
        return std::nullopt;
    const glm::vec3 f = camera->Object().GetTransform().Forward();
    return glm::vec2(glm::degrees(std::atan2(f.x, f.z)),
                     glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f))));
}

int Autoplayer::DayShowing() const {
    // Which layout shows changes only with the scene's structure.
    const std::uint64_t version = GetEngine().StructureVersion();
    if (dayShowing_ && dayShowing_->first == version)
        return dayShowing_->second;
    int showing = 0;
    for (int day = 1;; ++day) {
        const auto* layout = GetEngine().FindByPath(fmt::format("Days/Day{}", day));
        if (!layout)
            break;
        if (layout->ActiveInHierarchy()) {
            showing = day;
            break;
        }
    }
    dayShowing_.emplace(version, showing);
    return showing;
}

bool Autoplayer::GameplayShowing() const {
    return GetEngine().CurrentScene() == kGameplayScene && (DayShowing() > 0 || GameCompleted()) &&
           Eyes().has_value();
}

bool Autoplayer::GameCompleted() const {
    return Shown(kGameCompleted) != nullptr;
}

std::vector<Autoplayer::Vehicle> Autoplayer::QueueOf(int day) const {
    std::vector<Vehicle> vehicles;
    const auto* queue = Shown(DayPath(day, "Checkpoint/Queue"));
    if (!queue)
        return vehicles;
    int number = 0;
    for (const auto* slot : queue->GetTransform().Children()) {
        ++number;
        for (const auto* child : slot->Children()) {
            auto& object = child->Object();
            if (object.ActiveInHierarchy() && object.Name() != "ReturnRoute")
                vehicles.push_back({&object, number});
        }
    }
    return vehicles;
}

std::optional<Autoplayer::Vehicle> Autoplayer::VehicleAtTheBarrier(int day) const {
    const auto* stop = Shown(DayPath(day, "Checkpoint/StopPoint"));
    if (!stop)
        return std::nullopt;
    for (const Vehicle& vehicle : QueueOf(day))
        if (glm::distance(Flat(vehicle.root->GetTransform().Position()),
                          Flat(stop->GetTransform().Position())) < 0.35f)
            return vehicle;
    return std::nullopt;
}

platform::SceneObject* Autoplayer::FreeSuspect() const {
    auto* suspects = Shown(kSuspects);
    if (!suspects)
        return nullptr;
    for (const auto* child : suspects->GetTransform().Children())
        if (child->Object().ActiveInHierarchy())
            return &child->Object();
    return nullptr;
}

int Autoplayer::PrisonersAboard() const {
    auto* seats = Shown(kVanSeats);
    int aboard = 0;
    if (seats)
        for (const auto* child : seats->GetTransform().Children())
            aboard += child->Object().ActiveInHierarchy() ? 1 : 0;
    return aboard;
}

void Autoplayer::AskForCoins() {
    Narrate("Asks for 10 coins for watching a video");
    if (Tap(kCoinsForVideo))
        result_.coinRequests += 1;
}

void Autoplayer::OnFrame() {
    auto& engine = GetEngine();
    WatchAds();
    WatchPromotions();
    WatchMenuPromotions();
    if (AdsClear())
        ratePrompt_.Update(engine);
    networkRestore_.Update(engine);
    if (engine.CurrentScene() == kGameplayScene) {
        const std::string coins = TextOf(kCoinLabel);
        if (coinsSeen_ && coins != *coinsSeen_ && !coins.empty())
            Narrate("The coin label reads \"" + coins + "\"");
        // A label out of sight (the HUD hidden while the guide book is read) is not read.
        if (!coins.empty())
            coinsSeen_ = coins;
        WatchStory();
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
    ReleaseMovement();
    LogError(
        fmt::format("autoplay stuck: no progress for {:.0f} virtual seconds while waiting for {}",
                    kStuckSeconds, waitingFor_));
    GetEngine().Quit();
}

// --- Moving the body and the eyes ---------------------------------------------------------------

platform::Routine Autoplayer::Aim(glm::vec3 point) {
    auto* input = GetEngine().GetSystem<platform::Input>();
    for (int frame = 0; frame < 40 && input; ++frame) {
        if (!AdsClear()) {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        const auto eyes = Eyes();
        const auto view = YawPitch();
        if (!eyes || !view)
            co_return;
        const glm::vec3 to = point - *eyes;
        const float flat = glm::length(Flat(to));
        const glm::vec2 wanted(glm::degrees(std::atan2(to.x, to.z)),
                               glm::degrees(std::atan2(to.y, flat)));
        const glm::vec2 error(WrapDegrees(wanted.x - view->x), wanted.y - view->y);
        if (std::abs(error.x) < 0.5f && std::abs(error.y) < 0.5f)
            co_return;
        const glm::vec2 pixels = error / degreesPerPixel_;
        input->AddLookDelta(pixels);
        // The view shows the turn a frame after the look axis moved.
        co_await platform::NextFrame();
        co_await platform::NextFrame();
        // Learn how far a pixel turns the view, from what this one did.
        if (const auto after = YawPitch(); after && std::abs(pixels.x) > 1.0f) {
            const float turned = WrapDegrees(after->x - view->x);
            if (std::abs(turned) > 0.1f && turned * pixels.x > 0.0f)
                degreesPerPixel_ = std::clamp(turned / pixels.x, 0.01f, 2.0f);
        }
    }
}

platform::Routine Autoplayer::UseItem(glm::vec3 item) {
    platform::Routine aim = Aim(item);
    co_await aim;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    PressKey(kUse);
    co_await platform::NextFrame();
    co_await platform::NextFrame();
}

platform::Routine Autoplayer::Walk(glm::vec3 target, float stopAt, std::function<bool()> until) {
    auto* input = GetEngine().GetSystem<platform::Input>();
    walked_ = false;
    std::optional<glm::vec2> lastPlace;
    double stillSince = GetEngine().GetTime().time;
    int detours = 0;
    double started = stillSince;
    while (input && GetEngine().GetTime().time - started < kWalkSeconds) {
        if (!AdsClear()) {
            // No walking behind an ad: the time it is up does not count against the walk.
            ReleaseMovement();
            const double before = GetEngine().GetTime().time;
            platform::Routine clear = WaitOutAds();
            co_await clear;
            started += GetEngine().GetTime().time - before;
            // The place before the ad stays: the game may have carried the officer off meanwhile.
            stillSince = GetEngine().GetTime().time;
            continue;
        }
        const auto eyes = Eyes();
        const auto view = YawPitch();
        if (!eyes || !view)
            break;
        const glm::vec2 here = Flat(*eyes);
        // Carried off by the game (put at a spawn point, or into a seat): this walk is over.
        if (lastPlace && glm::distance(*lastPlace, here) > 1.5f) {
            walked_ = true;
            break;
        }
        const glm::vec2 to = Flat(target) - here;
        if (glm::length(to) <= stopAt || (until && until())) {
            walked_ = true;
            break;
        }
        // Turn toward the target, a limited amount a frame, and walk once roughly facing it. The
        // view shows a turn a frame late, so each frame turns a part of what is left.
        const float error = WrapDegrees(glm::degrees(std::atan2(to.x, to.y)) - view->x);
        const float turn = std::clamp(0.4f * error, -12.0f, 12.0f);
        input->AddLookDelta({turn / degreesPerPixel_, 0.0f});
        HoldKey(platform::Key::W, std::abs(error) < 30.0f);
        co_await platform::NextFrame();

        // Blocked: step aside for a moment, to alternate sides, then head for the target again.
        const double now = GetEngine().GetTime().time;
        if (!lastPlace || glm::distance(*lastPlace, here) > 0.02f) {
            lastPlace = here;
            stillSince = now;
        } else if (now - stillSince > 0.5 && std::abs(error) < 30.0f) {
            const platform::Key side = detours++ % 2 == 0 ? platform::Key::A : platform::Key::D;
            HoldKey(side, true);
            co_await platform::WaitSeconds(0.6);
            HoldKey(side, false);
            stillSince = GetEngine().GetTime().time;
        }
    }
    ReleaseMovement();
    co_await platform::NextFrame();
    if (!walked_)
        Stuck(fmt::format("the officer could not walk to ({:.1f}, {:.1f})", target.x, target.z));
}

// --- The play -----------------------------------------------------------------------------------

platform::Routine Autoplayer::Play() {
    auto& engine = GetEngine();

    Expect("the main menu");
    co_await platform::WaitUntil([&engine] { return engine.CurrentScene() == "MainMenu"; });
    co_await platform::WaitRealSeconds(kMenuSeconds);
    // A look at the exit panel, and a "no".
    {
        platform::Routine tap = TapWhenClear(kExitControl, "Opens the exit panel");
        co_await tap;
    }
    co_await platform::WaitRealSeconds(1.0);
    {
        platform::Routine tap = TapWhenClear(kStayControl, "Says no to quitting");
        co_await tap;
    }
    co_await platform::WaitRealSeconds(1.0);
    {
        platform::Routine tap = TapWhenClear(kPlayControl, "Autoplay presses Play");
        co_await tap;
    }

    Expect("the gameplay scene");
    co_await platform::WaitUntil([this] { return GameplayShowing(); });

    for (;;) {
        if (GameCompleted() || (options_.days && result_.daysPlayed >= *options_.days))
            break;
        const int day = DayShowing();
        if (day == 0) {
            Expect("a day to show");
            co_await platform::WaitUntil([this] { return DayShowing() > 0 || GameCompleted(); });
            continue;
        }
        platform::Routine played = PlayDay(day);
        co_await played;
        if (result_.stuck)
            co_return;
        const bool moreToPlay =
            !GameCompleted() && !(options_.days && result_.daysPlayed >= *options_.days);
        if (result_.daysPlayed == kMenuVisitAfterDays && moreToPlay) {
            platform::Routine visit = VisitMenu();
            co_await visit;
        }
    }

    if (GameCompleted())
        Narrate("Every day is played: the game is completed");
    result_.finished = true;
    engine.Quit();
}

platform::Routine Autoplayer::PlayDay(int day) {
    const bool lastToPlay = (options_.days && result_.daysPlayed + 1 >= *options_.days) ||
                            !GetEngine().FindByPath(fmt::format("Days/Day{}", day + 1));
    Narrate(fmt::format("Day {} begins", day));
    {
        platform::Routine opening = MeetTheOpening();
        co_await opening;
    }
    {
        platform::Routine pause = PauseAndResume();
        co_await pause;
    }
    {
        platform::Routine announcement = MeetTheAnnouncement(day);
        co_await announcement;
    }
    {
        platform::Routine book = ReadGuideBook(day);
        co_await book;
        if (result_.stuck)
            co_return;
    }
    // Some days begin with a drive in his own car, the first of the run always.
    if (!droveOwnCar_ || GetEngine().GetRandom().Chance(kCarDriveChance)) {
        platform::Routine drive = DriveOwnCar(day);
        co_await drive;
        if (result_.stuck)
            co_return;
    }

    // The checkpoint: every vehicle of the day is called up, inspected, and accepted or turned
    // back by what the panel shows of its papers. A day's line forms on the game's own clock, so
    // after a long ad at its start the line may not be there yet.
    Expect(fmt::format("the vehicles of day {} to line up", day));
    co_await platform::WaitUntil(
        [this, day] { return !QueueOf(day).empty() || DayShowing() != day || GameCompleted(); });
    bool leftTheApp = false;
    for (auto queue = QueueOf(day); !queue.empty(); queue = QueueOf(day)) {
        platform::Routine vehicle = InspectVehicle(day, queue.front().number);
        co_await vehicle;
        if (result_.stuck)
            co_return;
        // Once a day, after the first vehicle (and its ad), a look at the phone's other apps.
        if (!leftTheApp) {
            leftTheApp = true;
            platform::Routine away = LeaveAndComeBack();
            co_await away;
        }
    }

    if (Shown(DayPath(day, kShopCounter))) {
        platform::Routine shop = VisitShop(day);
        co_await shop;
    }

    {
        platform::Routine storage = VisitStorage(day);
        co_await storage;
        platform::Routine attack = DefendTheWatchPost(day);
        co_await attack;
        platform::Routine lunch = EatLunch(day);
        co_await lunch;
    }

    // With prisoners aboard and nobody left to arrest (or no later day to play), the van takes
    // them to the labour camp.
    if (PrisonersAboard() > 0 && (!FreeSuspect() || lastToPlay)) {
        platform::Routine trip = DriveVanToCamp();
        co_await trip;
    }

    // The day is over once the marked end of the day is reached; the arrow, once shown, points
    // there too.
    Expect(fmt::format("the officer to reach the end of day {}", day));
    const auto* marking = Shown(kEndOfDay);
    if (!marking) {
        LogError("autoplay: the gameplay scene shows no marking for the end of the day");
        GiveUp();
        co_return;
    }
    Narrate(Shown(kArrow) ? "Follows the arrow to the end of the day"
                          : "Walks to the end of the day");
    // Onto the marking, until the day ends (the game may stop the officer at its edge).
    std::function<bool()> dayOver = [this, day] { return DayShowing() != day || GameCompleted(); };
    platform::Routine walk = Walk(marking->GetTransform().Position(), 0.8f, dayOver);
    co_await walk;

    Expect(fmt::format("day {} to end", day));
    co_await platform::WaitUntil([this, day] { return DayShowing() != day || GameCompleted(); });
    // The next day is saved a moment after it shows.
    co_await platform::WaitSeconds(1.5);
    result_.daysPlayed += 1;
    Narrate(fmt::format("Day {} completed", day));
    if (app_)
        app_->Progress(fmt::format("day {} completed, {} played in this run{}", day,
                                   result_.daysPlayed,
                                   options_.days ? fmt::format(" of {}", *options_.days) : ""));
}

platform::Routine Autoplayer::InspectVehicle(int day, int number) {
    auto& random = GetEngine().GetRandom();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (random.Chance(kCoinsChance))
        AskForCoins();

    Expect(fmt::format("vehicle {} of day {} to reach the barrier", number, day));
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    PressKey(kInteract);
    Narrate(fmt::format("Pulls the lever: vehicle {} is called up", number));
    // Standing at the stop point, and no longer moving.
    std::optional<glm::vec3> last;
    std::optional<Vehicle> waiting;
    for (;;) {
        co_await platform::NextFrame();
        waiting = VehicleAtTheBarrier(day);
        const auto now =
            waiting ? std::optional(waiting->root->GetTransform().Position()) : std::nullopt;
        if (waiting && waiting->number == number && last && now &&
            glm::distance(*last, *now) < 0.0005f)
            break;
        last = now;
    }
    Narrate(fmt::format("Vehicle {} waits at the barrier", number));

    // The papers: the panel's verdict on each pair decides.
    std::optional<bool> agree;
    for (int attempt = 0; attempt < 3 && !agree; ++attempt) {
        platform::Routine check = CheckPapers(number);
        co_await check;
        agree = papersAgree_;
    }
    if (!agree) {
        Expect(fmt::format("the papers of vehicle {} of day {} to open", number, day));
        GiveUp();
        co_return;
    }
    // The bag first, while he stands by the table at the counter: the way back to it from behind
    // the vehicle is blocked by the vehicle itself.
    {
        platform::Routine luggage = InspectLuggage(day, number);
        co_await luggage;
    }
    // A spare tyre on the back may hide goods: with a weapon in hand, it is shot open.
    contrabandSeen_ = false;
    if (weaponInHand_) {
        platform::Routine shoot = ShootSpareTyre(*waiting);
        co_await shoot;
    }
    const bool accept = *agree && !contrabandSeen_;

    // A look into the cab and under the bonnet, while the lever's zone is closed.
    if (random.Chance(kDoorChance)) {
        platform::Routine look = LookIntoCab(*waiting);
        co_await look;
    }
    const bool atFront = random.Chance(kBonnetChance);
    if (atFront) {
        platform::Routine look = LookUnderBonnet(*waiting);
        co_await look;
    }

    const std::string control =
        DayPath(day, fmt::format("CheckpointControls/{}", accept ? "Accept" : "Reject"));
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (!Tap(control)) {
        Stuck("the " + std::string(accept ? "accept" : "reject") + " control did not answer");
        GiveUp();
        co_return;
    }
    ++(accept ? result_.accepted : result_.rejected);
    Narrate(fmt::format("Vehicle {} {}", number, accept ? "accepted" : "turned back"));
    // The cash the decision earns (or the fine it costs), tapped as soon as it shows.
    co_await platform::NextFrame();
    {
        // Behind an ad's count-down the buttons wait; they are tapped once it is closed.
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    for (const char* button : kCashButtons)
        if (Shown(button)) {
            Tap(button);
            break;
        }

    // A turned-back vehicle may leave a suspect behind at the booth.
    if (!accept && random.Chance(kArrestChance)) {
        platform::Routine arrest = ArrestASuspect();
        co_await arrest;
    }
    // Back to the lever, beside its post, where the zone to pull it is.
    if (const auto* lever = Shown(DayPath(day, "Checkpoint/Lever"))) {
        Expect(fmt::format("the officer to get back to the lever of day {}", day));
        const glm::vec3 post = lever->GetTransform().Position() + glm::vec3(0.4f, 0.0f, 0.0f);
        if (accept && atFront && waiting->root) {
            if (const auto* door = Part(*waiting->root, "DriverDoor"))
                if (const auto* lid = Part(*waiting->root, "Bonnet")) {
                    const glm::vec3 corner(door->GetTransform().Position().x - 0.9f, 0.0f,
                                           lid->GetTransform().Position().z + 1.3f);
                    platform::Routine round = Walk(corner);
                    co_await round;
                }
        }
        platform::Routine back = Walk(post, 0.4f);
        co_await back;
    }

    Expect(fmt::format("vehicle {} of day {} to leave", number, day));
    const platform::Ref<platform::SceneObject> leaving = waiting->root;
    co_await platform::WaitUntil([leaving] { return !leaving || !leaving->ActiveInHierarchy(); });
}

platform::Routine Autoplayer::CheckPapers(int vehicle) {
    papersAgree_.reset();
    auto* papers = Shown(kPapers);
    if (!papers) {
        Stuck(fmt::format("no papers show on the counter for vehicle {}", vehicle));
        co_return;
    }
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kShowDocumentsAction);
    platform::Routine use = UseItem(papers->GetTransform().Position());
    co_await use;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    if (!Shown(kOpenPanel) || !Tap(kOpenPanel)) {
        Stuck(fmt::format("the papers of vehicle {} did not open", vehicle));
        co_return;
    }
    co_await platform::NextFrame();
    if (!Shown(kPanel)) {
        Stuck(fmt::format("the document panel did not show for vehicle {}", vehicle));
        co_return;
    }

    const std::string panel = std::string(kPanel) + "/";
    const std::string traveller = TextOf(panel + "Permit/GrantedTo");
    Narrate(fmt::format("Checks the papers of {}", traveller));
    bool agree = true;
    std::string disagreement;
    for (const auto& pair : kPairs) {
        const std::string permit = panel + pair.permit;
        const std::string passport = panel + pair.passport;
        {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        if (!Tap(permit) || !Tap(passport)) {
            Stuck(fmt::format("a field of the papers of {} did not answer", traveller));
            {
                platform::Routine clear = WaitOutAds();
                co_await clear;
            }
            Tap(kBack);
            co_return;
        }
        co_await platform::NextFrame();
        // The verdict as the panel shows it: its result, and the colour of the pair.
        const std::string result = TextOf(kResult);
        const auto* field = Shown(passport);
        const auto* button = field ? field->GetBehaviour<platform::Button>() : nullptr;
        const auto* graphic = button ? button->TargetGraphic() : nullptr;
        const bool green = graphic && graphic->color == platform::kGreen;
        const bool red = graphic && graphic->color == platform::kRed;
        if (result == "Match!" && green)
            continue;
        if (result != "Mismatch!" || !red) {
            Stuck(
                fmt::format("the panel gave no verdict on a pair of the papers of {}", traveller));
            {
                platform::Routine clear = WaitOutAds();
                co_await clear;
            }
            Tap(kBack);
            co_return;
        }
        agree = false;
        if (disagreement.empty()) {
            const std::string caption = TextOf(passport + "Caption");
            disagreement =
                fmt::format("{} '{}' against '{}'", caption.empty() ? pair.passport : caption,
                            TextOf(passport), TextOf(permit));
        }
    }
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kBack);
    Narrate(agree ? "The papers match" : "The papers do not match: " + disagreement);
    papersAgree_ = agree;
}

platform::Routine Autoplayer::LookIntoCab(Vehicle vehicle) {
    const auto* door = vehicle.root ? Part(*vehicle.root, "DriverDoor") : nullptr;
    if (!door)
        co_return;
    Expect(fmt::format("the officer to reach the door of vehicle {}", vehicle.number));
    platform::Routine walk = Walk(door->GetTransform().Position() + glm::vec3(-0.9f, 0.0f, 0.0f));
    co_await walk;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    PressKey(kInteract);
    co_await platform::WaitSeconds(kSwingSeconds);
    if (!vehicle.root || TurnedDegrees(*door, *vehicle.root) < 20.0f)
        co_return;
    Narrate("Opens the driver's door");
    const auto* driver = Part(*vehicle.root, "Driver");
    if (!driver)
        co_return;
    const platform::Ref<platform::SceneObject> car = vehicle.root;
    auto out = [car, driver] {
        return car && driver->ActiveInHierarchy() &&
               std::abs(driver->GetTransform().Position().x - car->GetTransform().Position().x) >
                   1.0f;
    };
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    PressKey(kOrderOut);
    co_await platform::WaitSeconds(kLookSeconds);
    if (!out())
        co_return;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate("Orders the driver out");
    PressKey(kSendBack);
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    if (!out())
        Narrate("Sends the driver back to his seat");
}

platform::Routine Autoplayer::LookUnderBonnet(Vehicle vehicle) {
    const auto* lid = vehicle.root ? Part(*vehicle.root, "Bonnet") : nullptr;
    const auto* door = vehicle.root ? Part(*vehicle.root, "DriverDoor") : nullptr;
    if (!lid || !door)
        co_return;
    Expect(fmt::format("the officer to reach the bonnet of vehicle {}", vehicle.number));
    const glm::vec3 front = lid->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 1.3f);
    const glm::vec3 corner(door->GetTransform().Position().x - 0.9f, 0.0f, front.z);
    platform::Routine round = Walk(corner);
    co_await round;
    platform::Routine walk = Walk(front);
    co_await walk;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    PressKey(kInteract);
    co_await platform::WaitSeconds(kSwingSeconds);
    if (vehicle.root && TurnedDegrees(*lid, *vehicle.root) > 20.0f)
        Narrate("Opens the bonnet");
}

platform::Routine Autoplayer::ArrestASuspect() {
    auto* suspect = FreeSuspect();
    if (!suspect)
        co_return;
    const platform::Ref<platform::SceneObject> person = suspect;
    const std::string name = suspect->Name();
    Expect("the officer to reach " + name);
    platform::Routine walk = Walk(suspect->GetTransform().Position(), kUseDistance);
    co_await walk;
    if (!person || !person->ActiveInHierarchy())
        co_return;  // someone took him meanwhile
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kArrestAction);
    const int aboard = PrisonersAboard();
    platform::Routine use = UseItem(person->GetTransform().Position());
    co_await use;
    if (PrisonersAboard() > aboard) {
        result_.arrests += 1;
        {
            platform::Routine clear = WaitOutAds();
            co_await clear;
        }
        Narrate(fmt::format("Arrests {}: he waits in the police van", name));
        Tap(kTransferVanAction);
    }
}

platform::Routine Autoplayer::DriveVanToCamp() {
    const int aboard = PrisonersAboard();
    const auto* van = Shown(kVan);
    if (!van)
        co_return;
    // Its door is on its left side, a couple of metres from its middle.
    const glm::vec3 door = van->GetTransform().Position() - 2.0f * van->GetTransform().Right();
    Expect("the officer to reach the police van");
    platform::Routine walk = Walk(door, 0.4f);
    co_await walk;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kTransferPrisonersAction);
    platform::Routine use = UseItem(van->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
    co_await use;
    if (!Shown(kDriving)) {
        Stuck("the police van did not start");
        co_return;
    }
    Narrate(fmt::format("Drives the police van to the labour camp with {} prisoner{}", aboard,
                        aboard == 1 ? "" : "s"));
    // On his first trip he tries the van's reset button; the van stands back where it was a
    // second later.
    if (!triedVanReset_ && Shown(kResetVan)) {
        triedVanReset_ = true;
        if (Tap(kResetVan)) {
            Narrate("Tries the van's reset button: the van is put back on its place");
            co_await platform::WaitSeconds(1.5);
        }
    }
    Expect("the police van to reach the labour camp");
    // The time an ad is up the pedal is let go; it goes down again once the ad has closed.
    while (!Shown(kArrived)) {
        if (!AdsClear()) {
            ReleaseMovement();
            platform::Routine clear = WaitOutAds();
            co_await clear;
            continue;
        }
        HoldKey(platform::Key::W, true);
        co_await platform::NextFrame();
    }
    HoldKey(platform::Key::W, false);
    co_await platform::NextFrame();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(kHandOver);
    co_await platform::NextFrame();
    const int transferred = aboard - PrisonersAboard();
    result_.prisonersTransferred += transferred;
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate(fmt::format("Hands {} prisoner{} over at the labour camp", transferred,
                        transferred == 1 ? "" : "s"));
    Tap(kLeaveVan);
    co_await platform::NextFrame();
}

platform::Routine Autoplayer::PauseAndResume() {
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate("Pauses the game");
    if (!Tap(kPauseButton))
        co_return;
    co_await platform::WaitRealSeconds(1.0);
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate("Resumes the game");
    Tap(kResumeButton);
    co_await platform::NextFrame();
}

platform::Routine Autoplayer::TapWhenClear(std::string path, std::string narration) {
    const std::string was = waitingFor_;
    for (int attempt = 0; attempt < kMenuTapAttempts; ++attempt) {
        // The rate prompt is looked at only while no ad covers the screen, and an ad counts as
        // gone a while after it went: once the screen is clear, the prompt's state is current.
        while (!AdsClear() || ratePrompt_.DialogShown()) {
            {
                platform::Routine clear = WaitOutAds();
                co_await clear;
            }
            Expect("the rate prompt to be answered");
            co_await platform::WaitUntil([this] { return !ratePrompt_.DialogShown(); });
            co_await platform::NextFrame();
        }
        Expect(was);
        if (attempt == 0 && !narration.empty())
            Narrate(narration);
        // A control that is not there at all is said once (by Tap) and not looked for again.
        if (Tap(path) || !Shown(path))
            co_return;
        co_await platform::WaitRealSeconds(1.0);
    }
}

platform::Routine Autoplayer::VisitMenu() {
    auto& engine = GetEngine();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Narrate("Pauses the game and goes home to the menu");
    if (!Tap(kPauseButton))
        co_return;
    co_await platform::NextFrame();
    {
        platform::Routine tap = TapWhenClear(kHomeButton, "");
        co_await tap;
    }
    Expect("the main menu");
    co_await platform::WaitUntil([&engine] { return engine.CurrentScene() == "MainMenu"; });
    co_await platform::WaitRealSeconds(kMenuSeconds);
    TapMenuPromotion();
    {
        platform::Routine tap = TapWhenClear(kPlayControl, "Autoplay presses Play");
        co_await tap;
    }
    Expect("the gameplay scene");
    co_await platform::WaitUntil([this] { return GameplayShowing(); });
}

platform::Routine Autoplayer::VisitShop(int day) {
    const auto* counter = Shown(DayPath(day, kShopCounter));
    if (!counter)
        co_return;
    Narrate("Walks to Vlad's hut");
    Expect("Vlad's panel to open");
    const std::string panel = DayPath(day, kShopPanel);
    std::function<bool()> open = [this, panel] { return Shown(panel) != nullptr; };
    platform::Routine walk = Walk(counter->GetTransform().Position(), 0.9f, open);
    co_await walk;
    if (!Shown(panel)) {
        Stuck("Vlad's panel did not open");
        co_return;
    }
    auto& random = GetEngine().GetRandom();
    const char* item = kShopItems[random.RangeInt(0, 3)];
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    Tap(panel + "/" + item);
    co_await platform::NextFrame();
    {
        platform::Routine clear = WaitOutAds();
        co_await clear;
    }
    const std::string status = TextOf(panel + "/Status");
    Narrate("Vlad's panel reads \"" + status + "\"");
    if (status.find("hands you") != std::string::npos)
        weaponInHand_ = true;
    Tap(panel + "/Close");
    co_await platform::NextFrame();
}

}  // namespace app
