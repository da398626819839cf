#include "content/checkpoint_doors.hpp"

#include <glm/gtc/quaternion.hpp>

#include "content/scene_parts.hpp"
#include "game/checkpoint/door_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"

namespace content {

namespace {

using platform::ShapeKind;

constexpr float kDoorWidth = 1.2f;
constexpr glm::vec3 kDoorway{2.0f, 2.4f, 2.0f};
const glm::vec4 kWood{0.45f, 0.3f, 0.18f, 1.0f};
const glm::vec4 kCart{0.2f, 0.45f, 0.25f, 1.0f};

// The booth's door in its west wall, the cart between the yard behind it and its counter; the
// office stands south of the end of the day with its door in its north wall, the cart between its
// store and the yard in front of it. Both carts keep clear of the officer's ways to the end of
// the day, from the booth and from the road to the camp.
constexpr glm::vec3 kBoothDoor{-8.5f, 0.0f, -2.0f};
constexpr glm::vec3 kBoothCartOut{-13.0f, 0.4f, -2.0f};
constexpr glm::vec3 kBoothCartIn{-7.0f, 0.4f, -2.0f};
constexpr glm::vec3 kOffice{-12.0f, 0.0f, -14.0f};
constexpr glm::vec3 kOfficeDoor{-12.0f, 0.0f, -12.5f};
constexpr glm::vec3 kOfficeCartOut{-12.0f, 0.4f, -10.3f};
constexpr glm::vec3 kOfficeCartIn{-12.0f, 0.4f, -14.5f};
constexpr glm::vec3 kAlongX{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAlongZ{0.0f, 0.0f, 1.0f};

// A doorway whose opening runs along `across`: its volume, and a leaf on a hinge at one edge that
// swings about the vertical axis.
platform::SceneObject& Door(platform::Engine& engine, platform::SceneObject& parent, glm::vec3 at,
                            glm::vec3 across, std::string title) {
    auto& doorway = Place(engine, "Door", parent, at);
    doorway.AddBehaviour<platform::Collider>(
        platform::BoxShape{kDoorway, {0.0f, 0.5f * kDoorway.y, 0.0f}}, true);
    auto& hinge = Place(engine, "Hinge", doorway, at - across * (0.5f * kDoorWidth));
    const glm::vec3 leaf = across * kDoorWidth + (glm::vec3(1.0f) - across) * 0.08f;
    VisiblePart(engine, "Leaf", hinge, across * (0.5f * kDoorWidth) + glm::vec3(0.0f, 1.0f, 0.0f),
                ShapeKind::Box, {leaf.x, 2.0f, leaf.z}, kWood);
    auto& controller = doorway.AddBehaviour<game::DoorController>();
    controller.doorTransform = &hinge;
    controller.openSpeed = 3.0f;
    doorway.AddBehaviour<DoorWatch>().title = std::move(title);
    return doorway;
}

// A small cart that shuttles between two points, a kinematic body the doorway's volume notices.
void Cart(platform::Engine& engine, platform::SceneObject& parent, glm::vec3 out, glm::vec3 in) {
    auto& cart =
        Visible(engine, "SupplyCart", parent, out, ShapeKind::Box, {0.8f, 0.8f, 0.8f}, kCart);
    cart.SetTag(game::DoorController::kUsableTag);
    cart.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    cart.AddBehaviour<platform::Collider>(platform::BoxShape{glm::vec3(0.8f)});
    auto& route = Place(engine, "CartRoute", parent, out);
    auto& mover = cart.AddBehaviour<platform::PathMover>();
    mover.speed = 0.8f;
    mover.loop = true;
    mover.faceTravel = false;
    mover.waypoints = {&Place(engine, "In", route, in), &Place(engine, "Out", route, out)};
}

}  // namespace

void DoorWatch::OnFrame() {
    const auto* door = Object().GetBehaviour<game::DoorController>();
    if (!door || door->IsOpen() == open_)
        return;
    open_ = door->IsOpen();
    LogInfo(open_ ? "The " + title + " swings open" : "The " + title + " swings shut");
    onSwung.Invoke(open_);
}

void PlaceCheckpointDoors(platform::Engine& engine, platform::SceneObject& booth) {
    Door(engine, booth, kBoothDoor, kAlongZ, "booth door");
    Cart(engine, booth, kBoothCartOut, kBoothCartIn);

    auto& office = engine.CreateObject("Office");
    office.GetTransform().SetPosition(kOffice);
    VisiblePart(engine, "Hut", office, {0.0f, 1.5f, 0.0f}, ShapeKind::Box, {4.0f, 3.0f, 3.0f},
                {0.55f, 0.5f, 0.45f, 1.0f});
    Door(engine, office, kOfficeDoor, kAlongX, "office door");
    Cart(engine, office, kOfficeCartOut, kOfficeCartIn);
}

}  // namespace content
