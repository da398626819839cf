// The autoplayer's steps with vehicles beyond the checkpoint's routine: the officer's own car and
// the road block in its yard, and the spare tyres that may hide contraband. As everywhere else it
// acts through keys, axes and taps and reads only what shows.

#include <fmt/format.h>

#include <set>
#include <string>

#include "app/app.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/render/shape.hpp"

namespace app {

namespace {

constexpr const char* kOwnCar = "PlayerCarYard/PlayerCar";
constexpr const char* kCarDoorZone = "PlayerCarYard/PlayerCar/EnterZone";
constexpr const char* kEnterPrompt = "PlayerCarCanvas/EnterText";
constexpr const char* kExitPrompt = "PlayerCarCanvas/ExitText";
constexpr const char* kRoadBlock = "PlayerCarYard/RoadBlock";
constexpr const char* kBrokenRoadBlock = "BrokenRoadBlock";
constexpr const char* kSpareTyre = "SpareTyre";
// On the verge north of the booth, clear of the suspects, the road and the police van: the way
// between the checkpoint and the car's yard.
constexpr glm::vec3 kVerge{-4.6f, 0.0f, 9.0f};
constexpr platform::Key kGetIn = platform::Key::F;
constexpr platform::Key kGetOut = platform::Key::G;
constexpr platform::Key kFire = platform::Key::Mouse0;
// How long the camera's short sequence lasts on getting in, as the screen shows it.
constexpr double kSequenceSeconds = 5.0;
constexpr double kDriveSeconds = 12.0;
constexpr int kMostShots = 12;
// Where he stands to shoot: behind the vehicle (which faces along +Z at the stop point).
constexpr float kShootingDistance = 2.6f;

const platform::SceneObject* ChildNamed(const platform::SceneObject& parent, const char* name) {
    for (const platform::Transform* child : parent.GetTransform().Children())
        if (child->Object().Name() == name)
            return &child->Object();
    return nullptr;
}

}  // namespace

bool Autoplayer::Drawn(const platform::SceneObject& object) const {
    const auto* shape = object.GetBehaviour<platform::Shape>();
    return shape && shape->IsDrawn();
}

void Autoplayer::SteerAt(const platform::SceneObject* target, platform::Key pedal,
                         const platform::SceneObject* car) {
    if (!target || !car)
        return;
    const glm::vec3 forward = car->GetTransform().Forward();
    const glm::vec3 travel = pedal == platform::Key::S ? -forward : forward;
    const glm::vec3 to = target->GetTransform().Position() - car->GetTransform().Position();
    // Positive: the way of travel turns toward the target about +y (from +z toward +x).
    const float turn = travel.z * to.x - travel.x * to.z;
    const float across =
        glm::length(glm::vec2(to.x, to.z)) * glm::length(glm::vec2(travel.x, travel.z));
    const bool aimed = across <= 0.0f || std::abs(turn) < 0.05f * across;
    // Steering right turns the car's nose the positive way; backing up, its tail the other.
    const bool right = (turn > 0.0f) == (pedal != platform::Key::S);
    HoldKey(platform::Key::D, !aimed && right);
    HoldKey(platform::Key::A, !aimed && !right);
}

platform::Routine Autoplayer::DriveOwnCar(int day) {
    const auto* car = Shown(kOwnCar);
    const auto* zone = Shown(kCarDoorZone);
    if (!car || !zone)
        co_return;
    const platform::Ref<platform::SceneObject> ownCar = GetEngine().FindByPath(kOwnCar);
    Narrate("Walks to his car in the yard");
    Expect("the officer to reach his car");
    if (const auto eyes = Eyes(); eyes && eyes->x > kVerge.x - 4.0f) {
        platform::Routine verge = Walk(kVerge, 0.8f);
        co_await verge;
    }
    std::function<bool()> prompted = [this] { return Shown(kEnterPrompt) != nullptr; };
    platform::Routine walk = Walk(zone->GetTransform().Position(), 0.4f, prompted);
    co_await walk;
    if (!Shown(kEnterPrompt)) {
        Stuck("the car's prompt did not show");
        co_return;
    }
    PressKey(kGetIn);
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    if (!Shown(kExitPrompt)) {
        Stuck("the car did not let him in");
        co_return;
    }
    droveOwnCar_ = true;
    result_.carDrives += 1;
    Narrate("Gets into his car");
    co_await platform::WaitSeconds(kSequenceSeconds);

    // At the road block, forward or (once he has driven past it) backward, until it is seen to
    // break.
    Expect("his car to reach the road block");
    const platform::Ref<platform::SceneObject> block = GetEngine().FindByPath(kRoadBlock);
    auto towardTheBlock = [&block, &ownCar] {
        if (!block || !ownCar)
            return platform::Key::W;
        const glm::vec3 ahead =
            block->GetTransform().Position() - ownCar->GetTransform().Position();
        return glm::dot(ahead, ownCar->GetTransform().Forward()) < 0.0f ? platform::Key::S
                                                                        : platform::Key::W;
    };
    platform::Key pedal = towardTheBlock();
    const auto brokenBefore = GetEngine().FindAllByPath(kBrokenRoadBlock).size();
    auto broken = [this, brokenBefore] {
        return GetEngine().FindAllByPath(kBrokenRoadBlock).size() > brokenBefore;
    };
    // He steers at the block all the way: the car may stand askew from an earlier drive, or roll
    // on and veer behind an ad. The time an ad is up does not count against the drive.
    double driven = 0.0;
    HoldKey(pedal, true);
    while (!broken() && driven < kDriveSeconds) {
        if (!AdsClear()) {
            ReleaseMovement();
            platform::Routine clear = WaitOutAds();
            co_await clear;
            pedal = towardTheBlock();
            HoldKey(pedal, true);
            driven = 0.0;
            continue;
        }
        SteerAt(block.Get(), pedal, ownCar.Get());
        const double before = GetEngine().GetTime().time;
        co_await platform::NextFrame();
        driven += GetEngine().GetTime().time - before;
    }
    HoldKey(platform::Key::A, false);
    HoldKey(platform::Key::D, false);
    HoldKey(pedal, false);
    const bool smashed = broken();
    if (smashed)
        Narrate(pedal == platform::Key::W ? "Drives his car into the road block: it breaks apart"
                                          : "Backs his car into the road block: it breaks apart");
    else
        Stuck("the road block did not break");

    // Brakes until the car stands.
    HoldKey(platform::Key::Space, true);
    std::optional<glm::vec3> last;
    for (int frame = 0; frame < 600 && ownCar; ++frame) {
        co_await platform::NextFrame();
        const glm::vec3 now = ownCar->GetTransform().Position();
        if (last && glm::distance(*last, now) < 0.0005f)
            break;
        last = now;
    }
    HoldKey(platform::Key::Space, false);
    PressKey(kGetOut);
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    Expect("the officer to be out of his car");
    co_await platform::WaitUntil([this] { return Eyes().has_value(); });
    Narrate("Gets out of his car");

    // Back past the verge to his post by the lever.
    Expect(fmt::format("the officer to get back to the lever of day {}", day));
    platform::Routine verge = Walk(kVerge, 0.8f);
    co_await verge;
    if (const auto* lever = Shown(fmt::format("Days/Day{}/Checkpoint/Lever", day))) {
        platform::Routine back =
            Walk(lever->GetTransform().Position() + glm::vec3(0.4f, 0.0f, 0.0f), 0.4f);
        co_await back;
    }
}

platform::Routine Autoplayer::ShootSpareTyre(Vehicle vehicle) {
    contrabandSeen_ = false;
    const auto* found = vehicle.root ? ChildNamed(*vehicle.root, kSpareTyre) : nullptr;
    if (!found || !Drawn(*found))
        co_return;
    const platform::Ref<platform::SceneObject> tyre = GetEngine().FindByPath(found->Path());
    // What shows of the vehicle now, to tell what the tyre let out.
    std::set<std::string> showing;
    for (const platform::Transform* child : vehicle.root->GetTransform().Children())
        if (child->Object().ActiveInHierarchy())
            showing.insert(child->Object().Name());

    const glm::vec3 at = found->GetTransform().Position();
    Expect(fmt::format("the officer to reach the back of vehicle {}", vehicle.number));
    platform::Routine walk = Walk({at.x, 0.0f, at.z - kShootingDistance}, 0.3f);
    co_await walk;
    int shots = 0;
    while (tyre && Drawn(*tyre) && shots < kMostShots) {
        platform::Routine aim = Aim(tyre->GetTransform().Position());
        co_await aim;
        PressKey(kFire);
        ++shots;
        co_await platform::WaitSeconds(0.3);
    }
    if (tyre && Drawn(*tyre)) {
        Narrate(fmt::format("Shoots at the spare tyre of vehicle {} {} times: it holds",
                            vehicle.number, shots));
        co_return;
    }
    result_.tyresShot += 1;
    Narrate(fmt::format("Shoots the spare tyre of vehicle {}: it bursts after {} shot{}",
                        vehicle.number, shots, shots == 1 ? "" : "s"));
    if (!vehicle.root)
        co_return;
    for (const platform::Transform* child : vehicle.root->GetTransform().Children()) {
        const auto& object = child->Object();
        if (object.ActiveInHierarchy() && !showing.contains(object.Name()) && Drawn(object)) {
            contrabandSeen_ = true;
            result_.contrabandFound += 1;
            Narrate("Finds contraband hidden in the tyre: " + object.Name());
            break;
        }
    }
}

}  // namespace app
