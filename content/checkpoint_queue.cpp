#include "content/checkpoint_queue.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/queue_plans.hpp"
#include "content/scene_parts.hpp"
#include "content/ui_parts.hpp"
#include "content/vehicle_templates.hpp"
#include "game/checkpoint/change_player_position.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_definition.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"

namespace content {

namespace {

using platform::Engine;
using platform::SceneObject;
using platform::ShapeKind;

// The ground plan, in metres, matching the gameplay scene's: the road runs along +Z with the
// barrier across its right lane (x > 0) at z = 0; the queue waits in the right lane behind the
// stop point; the booth and the lever stand on the left (-X), where the officer spawns; the line
// that counts the vehicles crosses the road at z = 14, before the approved end point.
constexpr float kLane = 1.5f;
constexpr glm::vec3 kStopPoint{kLane, 0.0f, -3.0f};
constexpr glm::vec3 kApprovedEndPoint{kLane, 0.0f, 32.0f};
constexpr glm::vec3 kLever{-4.6f, 0.0f, -1.0f};
// Covers the officer's spawn points (x -4, z -2 to 0) and stays off the road's left lane, along
// which rejected vehicles go back.
constexpr glm::vec3 kLeverZone{2.8f, 3.0f, 4.0f};
constexpr glm::vec3 kPost{-4.2f, 0.0f, -1.0f};
constexpr glm::vec3 kBarrier{4.3f, 0.0f, 0.0f};
constexpr float kBarrierArm = 4.2f;
// The verge beyond the barrier's post where the exit scenarios' cars are parked.
constexpr float kExitScenarioVerge = 9.5f;
// The head of the queue waits this far behind the stop point, the others behind it with gaps.
constexpr float kHeadDistance = 8.0f;
constexpr float kGap = 2.0f;

const glm::vec4 kSteel{0.55f, 0.57f, 0.6f, 1.0f};
const glm::vec4 kStripes{0.9f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kMarker{0.95f, 0.95f, 0.95f, 0.6f};
const glm::vec4 kColleague{0.1f, 0.2f, 0.45f, 1.0f};

using Kind = VehicleKind;

struct Extent {
    float front;  // from the root forward (+Z)
    float rear;   // from the root back
};

Extent ExtentOf(Kind kind) {
    return kind == Kind::Car ? Extent{2.1f, 2.1f} : Extent{4.9f, 4.0f};
}

// A standing figure with his feet on the object's origin.
SceneObject& Figure(Engine& engine, std::string name, SceneObject& parent, glm::vec3 at,
                    glm::vec4 clothes) {
    auto& figure = Place(engine, std::move(name), parent, at);
    Visible(engine, "Body", figure, at + glm::vec3(0.0f, 0.85f, 0.0f), ShapeKind::Capsule,
            {0.55f, 1.7f, 0.55f}, clothes);
    return figure;
}

platform::AnimatorStateDefinition State(std::string name, double length, bool loop) {
    platform::AnimatorStateDefinition state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    return state;
}

platform::AnimationEventDefinition SetBoolAt(double time, std::string parameter, bool value) {
    platform::AnimationEventDefinition event;
    event.time = time;
    event.operation = "SetBool";
    event.args = {std::move(parameter), value ? "true" : "false"};
    return event;
}

// Turns `target` about `axis` through the given angles (degrees), at evenly spaced times over
// `length` seconds.
platform::AnimationTrackDefinition Swing(std::string target, glm::vec3 axis,
                                         std::vector<float> degrees, double length) {
    platform::AnimationTrackDefinition track;
    track.target = std::move(target);
    const double spacing =
        degrees.size() > 1 ? length / static_cast<double>(degrees.size() - 1) : 0;
    for (std::size_t i = 0; i < degrees.size(); ++i)
        track.rotation.push_back(
            {spacing * static_cast<double>(i), glm::angleAxis(glm::radians(degrees[i]), axis)});
    return track;
}

platform::AnimatorTransitionDefinition When(std::string from, std::string to,
                                            std::string parameter) {
    platform::AnimatorTransitionDefinition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions = {platform::AnimatorCondition::IsTrue(std::move(parameter))};
    return transition;
}

platform::AnimatorTransitionDefinition AtEnd(std::string from, std::string to) {
    platform::AnimatorTransitionDefinition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.hasExitTime = true;
    return transition;
}

// The lever: a post with its handle on a pivot, and the queue on the handle trigger, whose box
// volume is the zone the officer pulls from.
game::TriggerPlayAnimator& Lever(Engine& engine, SceneObject& checkpoint) {
    auto& lever =
        Visible(engine, "Lever", checkpoint, kLever, ShapeKind::Box, {0.3f, 1.0f, 0.3f}, kSteel);
    auto& pivot = Place(engine, "Pivot", lever, kLever + glm::vec3(0.0f, 1.0f, 0.0f));
    Visible(engine, "Handle", pivot, kLever + glm::vec3(0.0f, 1.4f, 0.0f), ShapeKind::Cylinder,
            {0.08f, 0.8f, 0.08f}, kStripes);
    auto& animator = lever.AddBehaviour<platform::Animator>();
    animator.Setup(LeverAnimator());
    auto& speaker = lever.AddBehaviour<platform::AudioSource>();

    auto& handle = Place(engine, "HandleTrigger", lever, kLever);
    handle.AddBehaviour<platform::Collider>(
        platform::BoxShape{kLeverZone, {0.0f, 0.5f * kLeverZone.y, 0.0f}}, true);
    auto& queue = handle.AddBehaviour<game::TriggerPlayAnimator>();
    queue.handleTrigger = &handle;
    queue.animator = &animator;
    queue.audio = &speaker;
    queue.audioClip = "lever_pull";
    return queue;
}

// The barrier: a post on the right of the road and an arm across the right lane, raised and
// lowered by its controller.
SceneObject& Barrier(Engine& engine, SceneObject& checkpoint) {
    auto& barrier = Visible(engine, "Barrier", checkpoint, kBarrier, ShapeKind::Box,
                            {0.4f, 1.1f, 0.4f}, kSteel);
    auto& pivot = Place(engine, "Arm", barrier, kBarrier + glm::vec3(0.0f, 1.0f, 0.0f));
    Visible(engine, "Boom", pivot, kBarrier + glm::vec3(-0.5f * kBarrierArm, 1.0f, 0.0f),
            ShapeKind::Box, {kBarrierArm, 0.12f, 0.12f}, kStripes);
    barrier.AddBehaviour<platform::Animator>().Setup(BarrierAnimator());
    return barrier;
}

// A vehicle of the queue in its slot, tagged for the line counter, with the disabled path mover
// of its return route: through the barrier, over into the other lane and back along it.
void QueueVehicle(Engine& engine, SceneObject& slot, Kind kind, game::TriggerPlayAnimator& queue,
                  const std::vector<glm::vec3>& returnRoute) {
    SceneObject* vehicle = engine.Spawn(kind == Kind::Car ? kCarTemplate : kTruckTemplate, &slot);
    if (!vehicle)
        return;  // logged by Spawn; the queue stays shorter
    vehicle->SetTag("Car");
    auto* body = vehicle->GetBehaviour<platform::RigidBody>();

    auto& route = Place(engine, "ReturnRoute", slot, kStopPoint);
    auto& mover = vehicle->AddBehaviour<platform::PathMover>();
    mover.speed = 6.0f;
    mover.turnSpeed = 180.0f;
    int point = 0;
    for (glm::vec3 at : returnRoute)
        mover.waypoints.push_back(&Place(engine, "Point" + std::to_string(++point), route, at));
    mover.SetEnabled(false);

    game::CharacterExit* occupant = vehicle->GetBehaviour<game::CharacterExit>();
    if (!occupant) {
        // The truck's driver has his own occupant behaviour, which the queue does not drive: a
        // plain one on a part of the truck without a volume of its own (so no key reaches it)
        // hides him when the truck leaves, as a car's hides its driver.
        auto& seat = Place(engine, "QueueOccupant", *vehicle, vehicle->GetTransform().Position());
        occupant = &seat.AddBehaviour<game::CharacterExit>();
        if (auto* driver = vehicle->GetTransform().Find("Driver"))
            occupant->character = &driver->Object();
    }
    queue.vehiclesToDeactivate.push_back(vehicle);
    queue.carRigidbody.push_back(body);
    queue.characterExits.push_back(occupant);
}

// Travellers in cars parked on the verge across the road, whose occupant behaviours the queue
// switches on as the first vehicles leave. Each is an authored car with its driver, its door
// (F), the volume by the door where the officer stands and the keys that order the driver out
// (E) and back (Q): the occupant behaviour is the car's own. Parked beyond the barrier's post,
// short of the counted line and clear of the traffic's carriageway.
void ExitScenarios(Engine& engine, SceneObject& checkpoint, game::TriggerPlayAnimator& queue) {
    platform::Ref<SceneObject>* fields[] = {&queue.ExitScenario2, &queue.ExitScenario3,
                                            &queue.ExitScenario4};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at{kExitScenarioVerge, 0.0f, -2.0f + 5.5f * static_cast<float>(i)};
        auto& scenario = Place(engine, "ExitScenario" + std::to_string(i + 2), checkpoint, at);
        SceneObject* car = engine.Spawn(kCarTemplate, &scenario);
        auto* occupant = car ? car->GetBehaviour<game::CharacterExit>() : nullptr;
        if (!occupant)
            continue;  // logged by Spawn; the queue warns when it finds no occupant
        car->GetTransform().SetPosition(at);
        occupant->SetEnabled(false);
        *fields[i] = car;
    }
}

void Controls(Engine& engine, SceneObject& day, game::TriggerPlayAnimator& queue,
              SceneObject& checkpoint, SceneObject& player) {
    auto& canvasObject = engine.CreateObject(std::string(kCheckpointControls), &day);
    auto& canvas = canvasObject.AddBehaviour<platform::Canvas>();
    canvas.sortOrder = 2;
    canvas.referenceResolution = {1920.0f, 1080.0f};
    canvas.matchWidthOrHeight = 0.5f;

    // On the left of the screen, half way up: the right column belongs to the HUD's actions and
    // the bottom centre to the document prompt, which are shown at the same time.
    auto& accept = MakeButton(engine, canvasObject, "Accept", "Accept", {0.0f, 0.5f},
                              {60.0f, 80.0f}, {320.0f, 120.0f});
    accept.onClick.AddSceneAction(queue, "MoveToNextPoint");

    auto& reject = MakeButton(engine, canvasObject, "Reject", "Reject", {0.0f, 0.5f},
                              {60.0f, -80.0f}, {320.0f, 120.0f});
    auto& escort = reject.Object().AddBehaviour<game::changePlayerPosition>();
    escort.player = &player;
    escort.target = &Place(engine, "Post", checkpoint, kPost);
    // A colleague who steps up to see the turned-back vehicle off.
    auto& colleague = Figure(engine, "DemoCharacter", checkpoint,
                             kPost + glm::vec3(1.6f, 0.0f, 2.0f), kColleague);
    colleague.SetActive(false);
    escort.demoCharacter = &colleague;
    escort.handleTrigger = &queue.Object();
    reject.onClick.AddSceneAction(escort, "ChangePlayerPosition");
}

}  // namespace

platform::AnimatorDefinition LeverAnimator() {
    constexpr double kPullSeconds = 0.6;
    auto pulled = State("Pulled", kPullSeconds, false);
    pulled.tracks = {Swing("Pivot", {1.0f, 0.0f, 0.0f}, {0.0f, 60.0f, 0.0f}, kPullSeconds)};
    pulled.events = {SetBoolAt(kPullSeconds, "Pull", false)};

    platform::AnimatorDefinition definition;
    definition.parameters = {platform::AnimatorParameterDefinition::Bool("Pull")};
    definition.states = {State("Idle", 1.0, true), pulled};
    definition.transitions = {When("Idle", "Pulled", "Pull"), AtEnd("Pulled", "Idle")};
    definition.defaultState = "Idle";
    return definition;
}

platform::AnimatorDefinition BarrierAnimator() {
    constexpr double kSwingSeconds = 1.0;
    constexpr double kUpSeconds = 10.0;
    // The boom points to -X from its pivot, so a negative turn about +Z lifts its free end.
    const glm::vec3 along{0.0f, 0.0f, 1.0f};
    auto raising = State("Raising", kSwingSeconds, false);
    raising.tracks = {Swing("Arm", along, {0.0f, -80.0f}, kSwingSeconds)};
    raising.events = {SetBoolAt(0.0, "open", false)};
    auto up = State("Up", kUpSeconds, false);
    up.tracks = {Swing("Arm", along, {-80.0f}, kUpSeconds)};
    up.events = {SetBoolAt(kUpSeconds, "close", true)};
    auto lowering = State("Lowering", kSwingSeconds, false);
    lowering.tracks = {Swing("Arm", along, {-80.0f, 0.0f}, kSwingSeconds)};
    lowering.events = {SetBoolAt(0.0, "close", false)};

    platform::AnimatorDefinition definition;
    definition.parameters = {platform::AnimatorParameterDefinition::Bool("open"),
                             platform::AnimatorParameterDefinition::Bool("close")};
    definition.states = {State("Closed", 1.0, true), raising, up, lowering};
    definition.transitions = {When("Closed", "Raising", "open"), AtEnd("Raising", "Up"),
                              When("Up", "Lowering", "close"), AtEnd("Lowering", "Closed")};
    definition.defaultState = "Closed";
    return definition;
}

game::TriggerPlayAnimator& BuildCheckpoint(Engine& engine, SceneObject& day, int dayIndex,
                                           SceneObject& player) {
    auto& checkpoint = engine.CreateObject("Checkpoint", &day);
    auto& queue = Lever(engine, checkpoint);
    queue.Barrier = &Barrier(engine, checkpoint);
    queue.endPoint = &Visible(engine, "StopPoint", checkpoint, kStopPoint, ShapeKind::Plane,
                              {2.4f, 0.0f, 0.3f}, kMarker);
    queue.approvedEndPoint = &Place(engine, "ApprovedEndPoint", checkpoint, kApprovedEndPoint);

    auto& line = engine.CreateObject("Queue", &checkpoint);
    float frontOfNext = kStopPoint.z - kHeadDistance;  // where the next vehicle's front may reach
    int number = 0;
    // The day's line as its table has it; a day the table does not list has no queue (logged).
    const QueuePlans plans = LoadQueuePlans(engine);
    const std::vector<Kind> none;
    const bool listed = dayIndex >= 0 && static_cast<std::size_t>(dayIndex) < plans.days.size();
    if (!listed && !plans.days.empty())
        engine.GetLog().Error(fmt::format("document \"{}\" lists no queue for day {}",
                                          kQueuesDocument, dayIndex + 1));
    for (Kind kind : listed ? plans.days[static_cast<std::size_t>(dayIndex)] : none) {
        const Extent extent = ExtentOf(kind);
        const float z = frontOfNext - extent.front;
        auto& slot = Place(engine, "Vehicle" + std::to_string(++number), line, {kLane, 0.0f, z});
        QueueVehicle(engine, slot, kind, queue, plans.returnRoute);
        frontOfNext = z - extent.rear - kGap;
    }
    ExitScenarios(engine, checkpoint, queue);
    Controls(engine, day, queue, checkpoint, player);
    return queue;
}

}  // namespace content
