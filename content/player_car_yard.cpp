/*
 * Builds a drivable car with its door animation, cameras, prompts and entry zone, and the road
 * block it can break. PlacePlayerCarYard makes the parts first and then hands their addresses to
 * one CarEnterExit, which the buttons, the door's CarAnimation and the zone's CarTrigger all refer
 * to. Positions are relative: the yard stands at the parking place, and the car and the block hang
 * under it. The block knows its broken form by a template name, so RegisterPlayerCarYardTemplates
 * has to have run by the time it breaks. Some names are links as well, such as the hinge that the
 * door animation turns.
 */
#include "content/player_car_yard.hpp"

#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/scene_parts.hpp"
#include "content/ui_parts.hpp"
#include "game/checkpoint/car_animation.hpp"
#include "game/checkpoint/car_enter_exit.hpp"
#include "game/checkpoint/car_trigger.hpp"
#include "game/checkpoint/destructible_barrier.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_definition.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

using platform::Engine;
using platform::SceneObject;
using platform::ShapeKind;

const glm::vec4 kPaint{0.15f, 0.25f, 0.55f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.7f, 0.8f, 0.6f};
const glm::vec4 kTyre{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kUniform{0.1f, 0.2f, 0.45f, 1.0f};
// These two colours serve both the whole block and its broken pieces, so that the pieces match
// what stood there.
const glm::vec4 kStripes{0.9f, 0.15f, 0.1f, 1.0f};
const glm::vec4 kConcrete{0.7f, 0.7f, 0.68f, 1.0f};

// The road block: two posts and a striped boom across the yard's track, 4 m wide.
constexpr float kBlockWidth = 4.0f;

// A figure of the officer, his feet on its origin.
SceneObject& Officer(Engine& engine, std::string name, SceneObject& parent, glm::vec3 local) {
    // The capsule is 1.7 high and centred at 0.85, which puts its lower end at the figure's
    // origin. The figure starts hidden; CarEnterExit is given it below.
    auto& figure = Part(engine, std::move(name), parent, local);
    VisiblePart(engine, "Body", figure, {0.0f, 0.85f, 0.0f}, ShapeKind::Capsule,
                {0.55f, 1.7f, 0.55f}, kUniform);
    figure.SetActive(false);
    return figure;
}

// Spreads `degrees` evenly over `length` as turns about the vertical axis. With length 0.6 and two
// angles the spacing is 0.6 / 1, so the keys fall at 0 and 0.6; a single angle gets one key at 0,
// which also avoids dividing by zero. With no angles the state has no track.
platform::AnimatorStateDefinition State(std::string name, double length, bool loop,
                                        std::vector<float> degrees = {}) {
    platform::AnimatorStateDefinition state;
    state.name = std::move(name);
    state.length = length;
    state.loop = loop;
    if (!degrees.empty()) {
        platform::AnimationTrackDefinition track;
        // Has to be the name of the hinge part that PlacePlayerCarYard hangs under the car, or the
        // track has nothing to turn.
        track.target = "DoorHinge";
        const double spacing =
            degrees.size() > 1 ? length / static_cast<double>(degrees.size() - 1) : 0.0;
        for (std::size_t i = 0; i < degrees.size(); ++i)
            track.rotation.push_back(
                {spacing * static_cast<double>(i),
                 glm::angleAxis(glm::radians(degrees[i]), glm::vec3(0, 1, 0))});
        state.tracks = {track};
    }
    return state;
}

// `doorOpen` has three cases: true and false make the transition wait for that value of
// "dooropen", while nullopt makes it leave by exit time. The test below asks whether a value is
// given, not whether it is true, so false still sets a condition.
platform::AnimatorTransitionDefinition Transition(std::string from, std::string to,
                                                  std::optional<bool> doorOpen) {
    platform::AnimatorTransitionDefinition t;
    t.from = std::move(from);
    t.to = std::move(to);
    if (doorOpen)
        t.conditions = {*doorOpen ? platform::AnimatorCondition::IsTrue("dooropen")
                                  : platform::AnimatorCondition::IsFalse("dooropen")};
    else
        t.hasExitTime = true;
    return t;
}

// The driver's door swings out while "dooropen" holds.
platform::AnimatorDefinition DoorAnimator() {
    constexpr double kSwing = 0.6;
    constexpr float kOpen = -70.0f;  // the rear edge swings out to -X
    platform::AnimatorDefinition definition;
    definition.parameters = {platform::AnimatorParameterDefinition::Bool("dooropen")};
    definition.states = {
        State("Closed", 1.0, true, {0.0f}), State("Opening", kSwing, false, {0.0f, kOpen}),
        State("Open", 1.0, true, {kOpen}), State("Closing", kSwing, false, {kOpen, 0.0f})};
    // The states form a ring. Opening and Closing are left by time alone, so if "dooropen" turns
    // false halfway through Opening, the swing is finished first, then Open passes on to Closing.
    definition.transitions = {
        Transition("Closed", "Opening", true), Transition("Opening", "Open", std::nullopt),
        Transition("Open", "Closing", false), Transition("Closing", "Closed", std::nullopt)};
    // Matches the car as it is built, with the door shut and nobody in it.
    definition.defaultState = "Closed";
    return definition;
}

// `local` and `lookAt` are both in the car's space, so their difference is the direction to look
// in; the two must not be equal, or there is no direction. The object starts inactive, so that
// neither car camera takes over the view while the officer is on foot.
SceneObject& Camera(Engine& engine, std::string name, SceneObject& car, glm::vec3 local,
                    glm::vec3 lookAt, int priority) {
    auto& object = Part(engine, std::move(name), car, local);
    object.GetTransform().SetLocalRotation(platform::LookRotation(lookAt - local));
    object.AddBehaviour<platform::Camera>().priority = priority;
    object.SetActive(false);
    return object;
}

// The broken road block: its posts and the boom in four lengths, each a loose piece.
SceneObject& BuildBrokenRoadBlock(Engine& engine) {
    auto& root = engine.CreateObject("BrokenRoadBlock");
    // Uses one size for the drawn box and the collider, and gives each piece its own body so that
    // it falls on its own.
    auto piece = [&](const std::string& name, glm::vec3 local, glm::vec3 size, glm::vec4 colour) {
        auto& part = VisiblePart(engine, name, root, local, ShapeKind::Box, size, colour);
        part.AddBehaviour<platform::RigidBody>().SetMass(1.0f);
        part.AddBehaviour<platform::Collider>(platform::BoxShape{size});
    };
    // The sizes and heights repeat those in RoadBlock; change them together, or the block visibly
    // jumps when it is swapped for its pieces.
    const float half = 0.5f * kBlockWidth;
    piece("PostLeft", {0.0f, 0.55f, -half}, {0.3f, 1.1f, 0.3f}, kConcrete);
    piece("PostRight", {0.0f, 0.55f, half}, {0.3f, 1.1f, 0.3f}, kConcrete);
    // The boom's lengths are centred at -1.5, -0.5, 0.5 and 1.5: for i = 0, -2 + 4 * 0.125. Each
    // is 4 / 4 - 0.05 = 0.95 long, which leaves a 5 cm gap between neighbours.
    for (int i = 0; i < 4; ++i)
        piece("Boom" + std::to_string(i + 1),
              {0.0f, 1.0f, -half + kBlockWidth * (0.125f + 0.25f * static_cast<float>(i))},
              {0.15f, 0.15f, 0.25f * kBlockWidth - 0.05f}, kStripes);
    return root;
}

void RoadBlock(Engine& engine, SceneObject& yard) {
    // Both constants are world positions, but the yard already stands at the parking place, so the
    // difference is what is needed here: 12 m to the west.
    auto& block = Part(engine, "RoadBlock", yard, kRoadBlockPosition - kPlayerCarParking);
    const float half = 0.5f * kBlockWidth;
    VisiblePart(engine, "PostLeft", block, {0.0f, 0.55f, -half}, ShapeKind::Box, {0.3f, 1.1f, 0.3f},
                kConcrete);
    VisiblePart(engine, "PostRight", block, {0.0f, 0.55f, half}, ShapeKind::Box, {0.3f, 1.1f, 0.3f},
                kConcrete);
    VisiblePart(engine, "Boom", block, {0.0f, 1.0f, 0.0f}, ShapeKind::Box,
                {0.15f, 0.15f, kBlockWidth}, kStripes);
    // One box stands for the posts and the boom together. It is 2.5 high and centred at 1.25, so
    // it reaches from the ground to well above the boom.
    block.AddBehaviour<platform::Collider>(
        platform::BoxShape{{0.8f, 2.5f, kBlockWidth}, {0.0f, 1.25f, 0.0f}}, true);
    // The same constant as in RegisterPlayerCarYardTemplates, so the name looked up is the name
    // registered.
    block.AddBehaviour<game::DestructibleBarrier>().DestructibleTemplate =
        std::string(kBrokenRoadBlockTemplate);
}

}  // namespace

void RegisterPlayerCarYardTemplates(Engine& engine) {
    // Passes the builder function itself; no broken block is built here.
    engine.GetResources().AddTemplate(std::string(kBrokenRoadBlockTemplate), BuildBrokenRoadBlock);
}

void PlacePlayerCarYard(Engine& engine, const PlayerCarSurroundings& surroundings) {
    auto& yard = engine.CreateObject("PlayerCarYard");
    // Set before the parts are placed, which all count from here. The ground box that follows has
    // its top at -0.27 + 0.25 = -0.02 and runs from x -18 to 6, which takes in the road block at
    // -12.
    yard.GetTransform().SetPosition(kPlayerCarParking);
    // Something for the road block's pieces to land on, just under the drawn ground so that it
    // never trips the officer.
    Part(engine, "Ground", yard, {-6.0f, -0.27f, 0.0f})
        .AddBehaviour<platform::Collider>(platform::BoxShape{{24.0f, 0.5f, 12.0f}});

    // Parked facing west, along the yard's track to the road block.
    auto& car = Part(engine, "PlayerCar", yard, {0.0f, 0.01f, 0.0f});
    car.SetTag("Car");
    car.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    auto& body = car.AddBehaviour<platform::RigidBody>();
    body.SetMass(1200.0f);
    // Without gravity, with the height frozen and with tilt and roll frozen, the car can slide
    // over the ground and turn about the vertical, but cannot sink, pitch or tip over when it hits
    // something.
    body.SetUseGravity(false);
    body.SetDrag(0.2f);
    body.SetFreezePosition({false, true, false});
    body.SetFreezeRotation({true, false, true});
    // Spans 0.25 to 1.25 in height, so it stays clear of the ground box instead of scraping along
    // it.
    car.AddBehaviour<platform::Collider>(
        platform::BoxShape{{1.8f, 1.0f, 4.2f}, {0.0f, 0.75f, 0.0f}});
    VisiblePart(engine, "Body", car, {0.0f, 0.7f, 0.0f}, ShapeKind::Box, {1.8f, 0.8f, 4.2f},
                kPaint);
    VisiblePart(engine, "Cabin", car, {0.0f, 1.4f, -0.3f}, ShapeKind::Box, {1.6f, 0.6f, 2.0f},
                kGlass);
    VisiblePart(engine, "LightBar", car, {0.0f, 1.75f, -0.3f}, ShapeKind::Box, {1.2f, 0.1f, 0.3f},
                {0.9f, 0.1f, 0.1f, 1.0f});
    // A cylinder stands along Y; a quarter turn about Z lays it along the car's X, so the 0.3
    // becomes the tyre's width. The 0.64 across gives a radius of 0.32, the height of the wheel's
    // centre.
    const glm::quat axle = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    for (float z : {1.3f, -1.3f})
        for (float side : {-1.0f, 1.0f})
            VisiblePart(engine, side < 0.0f ? "WheelLeft" : "WheelRight", car,
                        {side * 0.85f, 0.32f, z}, ShapeKind::Cylinder, {0.64f, 0.3f, 0.64f}, kTyre)
                .GetTransform()
                .SetLocalRotation(axle);
    // The door hangs half its 1.1 length behind this point, so its front edge lies on the hinge
    // and the door turns about that edge, not about its middle.
    auto& hinge = Part(engine, "DoorHinge", car, {-0.92f, 0.75f, 0.6f});
    VisiblePart(engine, "DriverDoor", hinge, {0.0f, 0.0f, -0.55f}, ShapeKind::Box,
                {0.08f, 0.9f, 1.1f}, kPaint);
    car.AddBehaviour<platform::Animator>().Setup(DoorAnimator());

    auto& controller = car.AddBehaviour<platform::VehicleController>();
    // A yard car: it reaches the road block in a couple of seconds and stops within a few metres.
    controller.maxSpeed = 8.0f;
    // Leaving drag aside, full speed comes after 8 / 6 = 1.3 s and 5.3 m, and the 12 m between the
    // car's and the block's origins take about 2.2 s.
    controller.motorAcceleration = 6.0f;
    // Starts off, as the officer begins on foot and the car must not answer his movement keys.
    controller.SetEnabled(false);

    auto& seat = Part(engine, "EnterPlayerPosition", car, {-0.45f, 0.2f, 0.1f});
    auto& outside = Part(engine, "ExitPlayerPosition", car, {-1.7f, 0.0f, 0.4f});
    // The figures are children of the car like the two markers, so the markers' local positions
    // can be used as they are, and the figures travel with the car.
    auto& seated = Officer(engine, "SeatedOfficer", car, seat.GetTransform().LocalPosition());
    auto& leaving = Officer(engine, "LeavingOfficer", car, outside.GetTransform().LocalPosition());
    // Looking at the driver's door from beside the bonnet, and following from behind.
    auto& sequence =
        Camera(engine, "AnimationCamera", car, {-4.5f, 2.2f, 3.5f}, {-0.9f, 1.0f, 0.3f}, 1);
    auto& driving = Camera(engine, "CarCamera", car, {0.0f, 3.2f, -7.5f}, {0.0f, 1.0f, 2.0f}, -1);

    auto& canvas = MakeCanvas(engine, "PlayerCarCanvas", 3);
    // Bottom left: the right column is the HUD's actions', the bottom centre the papers' prompt.
    auto& enterText = MakeLabel(engine, canvas, "EnterText", "Press F to get into your car",
                                {0.0f, 0.0f}, {330.0f, 300.0f}, {600.0f, 80.0f}, 40);
    auto& enterButton = MakeButton(engine, canvas, "EnterButton", "Get in", {0.0f, 0.0f},
                                   {250.0f, 190.0f}, {300.0f, 110.0f});
    // Placed exactly where the enter prompt and button are, so the two pairs must not be shown
    // together.
    auto& exitText = MakeLabel(engine, canvas, "ExitText", "Press G to get out", {0.0f, 0.0f},
                               {330.0f, 300.0f}, {600.0f, 80.0f}, 40);
    auto& exitButton = MakeButton(engine, canvas, "ExitButton", "Get out", {0.0f, 0.0f},
                                  {250.0f, 190.0f}, {300.0f, 110.0f});
    for (SceneObject* prompt : {&enterText, &enterButton.Object(), &exitText, &exitButton.Object()})
        prompt->SetActive(false);

    // Comes after the cameras, figures and prompts, whose addresses it takes, and before the
    // buttons, CarAnimation and CarTrigger, which need its own.
    auto& enterExit = car.AddBehaviour<game::CarEnterExit>();
    enterExit.EnterText = &enterText;
    enterExit.EnterButton = &enterButton.Object();
    enterExit.ExitText = &exitText;
    enterExit.ExitButton = &exitButton.Object();
    enterExit.AnimationCamera = &sequence;
    enterExit.CarCamera = &driving;
    // The camera and the officer come from the caller; both are null in PlayerCarSurroundings
    // unless set.
    enterExit.playerCamera = surroundings.camera;
    enterExit.playerMain = surroundings.player;
    enterExit.EnterPlayer = &seated;
    enterExit.ExitPlayer = &leaving;
    enterExit.carTransform = &car;
    enterExit.EnterPlayerPosition = &seat;
    enterExit.ExitPlayerPosition = &outside;
    // The actions are named by text, so the compiler does not notice when a name here and the one
    // in CarEnterExit drift apart.
    enterButton.onClick.AddSceneAction(enterExit, "EnterCarFunction");
    exitButton.onClick.AddSceneAction(enterExit, "ExitCarFunction");
    car.AddBehaviour<game::CarAnimation>().car = &enterExit;

    // Beside the driver's door, on the car's left.
    auto& zone = Part(engine, "EnterZone", car, {-1.9f, 1.0f, 0.2f});
    zone.AddBehaviour<platform::Collider>(platform::BoxShape{{2.0f, 2.0f, 3.0f}}, true);
    auto& trigger = zone.AddBehaviour<game::CarTrigger>();
    trigger.EnterText = &enterText;
    trigger.EnterButton = &enterButton.Object();
    trigger.car = &enterExit;

    // Hangs under the yard, not the car, so it stays put when the car drives off.
    RoadBlock(engine, yard);
}

}  // namespace content
