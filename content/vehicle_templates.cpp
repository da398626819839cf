/*
 * Assembles each vehicle from primitive shapes under one root, then wires the gameplay behaviours
 * to those parts by pointer. BuildCar and BuildTruck share the helpers for wheels, driver, door
 * and bonnet, and differ in their measurements, body colliders and the behaviour that lets the
 * driver out. Parts are made before the behaviours that refer to them, and one audio source on the
 * root serves the door and the bonnet alike. Positions are relative to the parent part, so a child
 * of a hinge moves with it. Registration only stores the two builders under their template names.
 */
#include "content/vehicle_templates.hpp"

#include <initializer_list>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scene_parts.hpp"
#include "game/checkpoint/bonnet_opener.hpp"
#include "game/checkpoint/character_exit.hpp"
#include "game/checkpoint/character_exit_trucker.hpp"
#include "game/checkpoint/door_opener.hpp"
#include "game/checkpoint/head_rotator.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/animator_definition.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

using platform::Engine;
using platform::SceneObject;
using platform::ShapeKind;

const glm::vec4 kTyre{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.7f, 0.8f, 0.6f};
const glm::vec4 kSkin{0.85f, 0.65f, 0.5f, 1.0f};
// Marks arrows and the hint for ordering the driver out; kHint colours only the open-door hint, so
// the two hints beside a door can be told apart.
const glm::vec4 kGuide{1.0f, 0.85f, 0.1f, 1.0f};
const glm::vec4 kHint{0.2f, 0.9f, 0.3f, 1.0f};

// A blocking box. `centre` shifts it from the object's origin, which lets one object carry several
// boxes, as the truck's root does.
platform::Collider& Solid(SceneObject& object, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    return object.AddBehaviour<platform::Collider>(platform::BoxShape{size, centre});
}

// The second argument makes the collider a trigger: it reports what enters instead of blocking it.
platform::Collider& Volume(SceneObject& object, glm::vec3 size) {
    return object.AddBehaviour<platform::Collider>(platform::BoxShape{size}, true);
}

// Cylinders stand along y; a wheel's axle runs along x.
void Wheels(Engine& engine, SceneObject& root, float halfTrack, std::initializer_list<float> axles,
            float radius) {
    // A quarter turn about z lays the cylinder's y axis along x.
    const glm::quat axle = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    int index = 0;
    for (float z : axles) {
        // Numbers count axles from 1 in the order given: the car's {1.3, -1.3} makes WheelLeft1
        // and WheelRight1 at the front, then WheelLeft2 and WheelRight2 at the rear.
        ++index;
        for (float side : {-1.0f, 1.0f}) {
            const std::string name =
                std::string("Wheel") + (side < 0.0f ? "Left" : "Right") + std::to_string(index);
            // The centre is one radius above the root, so the tyre just touches the ground: with
            // radius 0.32 it reaches from 0 to 0.64.
            auto& wheel =
                VisiblePart(engine, name, root, {side * halfTrack, radius, z}, ShapeKind::Cylinder,
                            {2.0f * radius, 0.3f, 2.0f * radius}, kTyre);
            wheel.GetTransform().SetLocalRotation(axle);
        }
    }
}

// A driver standing on his own origin (his feet), seated at `seat`, with a body and a head that
// turns towards the player; his marker hangs over him, hidden until he has left.
SceneObject& Driver(Engine& engine, SceneObject& vehicle, glm::vec3 seat, glm::vec4 clothes) {
    auto& driver = Part(engine, "Driver", vehicle, seat);
    driver.AddBehaviour<platform::Animator>().Setup(DriverAnimator());
    // The centre is half the height of 1.75, which puts the bottom of the capsule at the driver's
    // feet.
    driver.AddBehaviour<platform::Collider>(
        platform::CapsuleShape{0.3f, 1.75f, platform::CapsuleAxis::Y, {0.0f, 0.875f, 0.0f}});
    VisiblePart(engine, "Body", driver, {0.0f, 0.75f, 0.0f}, ShapeKind::Capsule,
                {0.55f, 1.5f, 0.55f}, clothes);
    auto& head = VisiblePart(engine, "Head", driver, {0.0f, 1.6f, 0.0f}, ShapeKind::Sphere,
                             glm::vec3(0.28f), kSkin);
    auto& rotator = driver.AddBehaviour<game::HeadRotator>();
    rotator.headTransform = &head;
    // BuildCar looks this marker up by name, so a rename here has to be made there too.
    auto& marker = VisiblePart(engine, "CharacterArrow", driver, {0.0f, 2.3f, 0.0f},
                               ShapeKind::Cylinder, {0.3f, 0.5f, 0.3f}, kGuide);
    marker.SetActive(false);
    return driver;
}

// The driver-side door on its hinge (front edge), opened from the volume beside it by the
// vehicle's door opener, with its two hints.
game::DoorOpener& DriverDoor(Engine& engine, SceneObject& vehicle, glm::vec3 hingeAt,
                             glm::vec3 doorSize, glm::vec3 zoneAt, glm::vec3 zoneSize,
                             glm::vec4 paint, platform::AudioSource& speaker) {
    // The hinge is the pivot, and the door box hangs half its length behind it, so turning the
    // hinge swings the door about its front edge. For the car, a hinge at z 0.6 and a length of
    // 1.1 give a closed door from -0.5 to 0.6.
    auto& hinge = Part(engine, "DriverDoorHinge", vehicle, hingeAt);
    VisiblePart(engine, "DriverDoor", hinge, {0.0f, 0.0f, -0.5f * doorSize.z}, ShapeKind::Box,
                doorSize, paint);
    // Keep this child free of a rigid body: with one, its notifications would no longer reach the
    // root, where the door opener sits.
    Volume(Part(engine, "DriverSideZone", vehicle, zoneAt), zoneSize);

    auto& door = vehicle.AddBehaviour<game::DoorOpener>();
    door.doorToOpen = &hinge;
    door.openAxis = game::DoorAxis::Y;
    door.openAngle = 70.0f;  // the rear edge swings out to -X
    door.audio = &speaker;
    door.audioClip = "car_door_open";
    // Both hints are placed from the middle of the zone, moved 0.4 towards the vehicle. For the
    // car's zone at (-1.75, 1.0, 0.05) this one hangs at (-1.35, 1.8, 0.05) and the other 0.3
    // higher.
    door.NavGUIClose =
        &VisiblePart(engine, "OpenDoorHint", vehicle, zoneAt + glm::vec3(0.4f, 0.8f, 0.0f),
                     ShapeKind::Sphere, glm::vec3(0.2f), kHint);
    auto& orderOut =
        VisiblePart(engine, "OrderOutHint", vehicle, zoneAt + glm::vec3(0.4f, 1.1f, 0.0f),
                    ShapeKind::Sphere, glm::vec3(0.2f), kGuide);
    // Starts hidden, so at first only the open-door hint shows.
    orderOut.SetActive(false);
    door.NavGUI = &orderOut;
    return door;
}

// The bonnet on its hinge (rear edge), opened from a volume in front of the vehicle; the arrow
// over it goes once the bonnet has swung.
void Bonnet(Engine& engine, SceneObject& vehicle, glm::vec3 hingeAt, glm::vec3 lidSize,
            glm::vec3 zoneAt, glm::vec3 zoneSize, glm::vec4 paint, platform::AudioSource& speaker) {
    // The door's arrangement reversed: the lid extends forward from its hinge. The car's hinge at
    // z 1.2 and lid of 0.9 end at 2.1, level with the front of the body. Turned by 60 degrees, the
    // front edge rises by 0.9 * sin 60, about 0.78.
    auto& hinge = Part(engine, "BonnetHinge", vehicle, hingeAt);
    VisiblePart(engine, "Bonnet", hinge, {0.0f, 0.0f, 0.5f * lidSize.z}, ShapeKind::Box, lidSize,
                paint);
    auto& arrow = VisiblePart(engine, "BonnetArrow", vehicle, hingeAt + glm::vec3(0.0f, 0.9f, 0.5f),
                              ShapeKind::Cylinder, {0.3f, 0.5f, 0.3f}, kGuide);

    auto& zone = Part(engine, "BonnetZone", vehicle, zoneAt);
    // This body keeps the volume's entries here, with the opener added below. Without it they
    // would go to the vehicle's root, which has no bonnet opener.
    zone.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    Volume(zone, zoneSize);
    auto& opener = zone.AddBehaviour<game::BonnetOpener>();
    opener.bonnetToOpen = &hinge;
    opener.openAxis = game::BonnetAxis::X;
    opener.openAngle = -60.0f;  // the front edge lifts
    opener.audio = &speaker;
    opener.audioClip = "bonnet_open";
    opener.BonnetTrigger = &arrow;
}

// Builds the speaker, door and driver first, because CharacterExit, added last, holds pointers to
// all of them.
SceneObject& BuildCar(Engine& engine) {
    const glm::vec4 paint{0.75f, 0.12f, 0.1f, 1.0f};
    auto& car = engine.CreateObject("vigo-1.1");
    auto& body = car.AddBehaviour<platform::RigidBody>();
    body.SetKinematic(true);
    body.SetMass(1200.0f);
    Solid(car, {1.8f, 1.0f, 4.2f}, {0.0f, 0.75f, 0.0f});
    auto& speaker = car.AddBehaviour<platform::AudioSource>();

    VisiblePart(engine, "Body", car, {0.0f, 0.7f, 0.0f}, ShapeKind::Box, {1.8f, 0.8f, 4.2f}, paint);
    VisiblePart(engine, "Cabin", car, {0.0f, 1.4f, -0.3f}, ShapeKind::Box, {1.6f, 0.6f, 2.0f},
                kGlass);
    Wheels(engine, car, 0.85f, {1.3f, -1.3f}, 0.32f);

    auto& door = DriverDoor(engine, car, {-0.92f, 0.75f, 0.6f}, {0.08f, 0.9f, 1.1f},
                            {-1.75f, 1.0f, 0.05f}, {1.6f, 2.0f, 1.8f}, paint, speaker);
    // Stands apart from the swinging door: it is a child of the car, not of the hinge, so opening
    // the door does not move it. It sits at the middle of the closed door (0.6 - 0.55 = 0.05) and
    // is handed to CharacterExit below.
    auto& doorCollider = Part(engine, "DoorCollider", car, {-0.95f, 0.9f, 0.05f});
    Solid(doorCollider, {0.1f, 1.2f, 1.1f});
    Bonnet(engine, car, {0.0f, 1.12f, 1.2f}, {1.7f, 0.06f, 0.9f}, {0.0f, 1.0f, 2.9f},
           {2.4f, 2.0f, 1.4f}, paint, speaker);

    // Shared by the seat object and the driver, so that the two coincide.
    const glm::vec3 seatAt{-0.45f, 0.2f, 0.1f};
    Part(engine, "DriverSeat", car, seatAt);
    auto& driver = Driver(engine, car, seatAt, {0.2f, 0.3f, 0.6f, 1.0f});
    // At ground height and outside the body, whose side is at x -0.9. It also lies behind the
    // closed door, which ends at z -0.5.
    auto& exitPoint = Part(engine, "ExitPoint", car, {-1.7f, 0.0f, -1.3f});

    auto& exit = car.AddBehaviour<game::CharacterExit>();
    exit.character = &driver;
    exit.exitPoint = &exitPoint;
    exit.doorOpener = &door;
    exit.audio = &speaker;
    exit.audioClip = "driver_step_out";
    exit.NavArrow = &VisiblePart(engine, "DriverArrow", car, {-0.45f, 2.3f, 0.1f},
                                 ShapeKind::Cylinder, {0.3f, 0.5f, 0.3f}, kGuide);
    // Raised 0.02 above the ground so that the flat arrow does not coincide with the surface under
    // it.
    exit.NavArrow2 = &VisiblePart(engine, "DoorGroundArrow", car, {-1.6f, 0.02f, 0.05f},
                                  ShapeKind::Plane, {0.6f, 1.0f, 1.0f}, kGuide);
    exit.DoorCollider = &doorCollider;
    // The result of Find is used at once, so the driver must already have a child of exactly this
    // name.
    exit.characterArrow = driver.GetTransform().Find("CharacterArrow")->Object();
    return car;
}

// Goes through the same steps as BuildCar, but with three axles, a body of three boxes, and a
// CharacterExitTrucker, which is also given the seat.
SceneObject& BuildTruck(Engine& engine) {
    const glm::vec4 paint{0.15f, 0.35f, 0.2f, 1.0f};
    auto& truck = engine.CreateObject("truker");
    auto& body = truck.AddBehaviour<platform::RigidBody>();
    body.SetKinematic(true);
    body.SetMass(7000.0f);
    // These three boxes repeat the positions and sizes of the visible Cab, Cargo and EngineBlock
    // below; change each pair together, or the truck will block where nothing is seen.
    Solid(truck, {2.4f, 2.4f, 2.2f}, {0.0f, 1.6f, 2.9f});   // cab
    Solid(truck, {2.4f, 2.8f, 5.6f}, {0.0f, 1.8f, -1.2f});  // cargo box
    Solid(truck, {2.2f, 1.4f, 0.9f}, {0.0f, 1.2f, 4.45f});  // engine block
    auto& speaker = truck.AddBehaviour<platform::AudioSource>();

    VisiblePart(engine, "Cab", truck, {0.0f, 1.6f, 2.9f}, ShapeKind::Box, {2.4f, 2.4f, 2.2f},
                paint);
    VisiblePart(engine, "Windscreen", truck, {0.0f, 2.3f, 4.0f}, ShapeKind::Box,
                {2.2f, 0.9f, 0.05f}, kGlass);
    VisiblePart(engine, "Cargo", truck, {0.0f, 1.8f, -1.2f}, ShapeKind::Box, {2.4f, 2.8f, 5.6f},
                {0.8f, 0.8f, 0.75f, 1.0f});
    VisiblePart(engine, "EngineBlock", truck, {0.0f, 1.2f, 4.45f}, ShapeKind::Box,
                {2.2f, 1.4f, 0.9f}, paint);
    Wheels(engine, truck, 1.1f, {3.0f, -1.0f, -3.0f}, 0.5f);

    auto& door = DriverDoor(engine, truck, {-1.22f, 1.6f, 3.9f}, {0.08f, 1.4f, 1.2f},
                            {-2.2f, 1.2f, 3.0f}, {1.8f, 2.4f, 2.2f}, paint, speaker);
    // The truck's door blocks with its own collider and swings with it.
    Solid(door.doorToOpen->GetTransform().Find("DriverDoor")->Object(), {0.08f, 1.4f, 1.2f});
    // The lid runs from z 4.0 to 4.9, the exact length of the engine block, and rests on its top
    // at 1.2 + 0.7 = 1.9.
    Bonnet(engine, truck, {0.0f, 1.92f, 4.0f}, {2.2f, 0.08f, 0.9f}, {0.0f, 1.2f, 5.8f},
           {2.8f, 2.4f, 1.4f}, paint, speaker);

    // Seat and driver are both children of the truck, so the seat's local position can be passed
    // on as the driver's.
    auto& seat = Part(engine, "DrivingSeat", truck, {-0.55f, 1.0f, 3.0f});
    auto& driver =
        Driver(engine, truck, seat.GetTransform().LocalPosition(), {0.45f, 0.3f, 0.2f, 1.0f});
    auto& exitPoint = Part(engine, "ExitPoint", truck, {-2.3f, 0.0f, 2.2f});

    auto& trucker = truck.AddBehaviour<game::CharacterExitTrucker>();
    trucker.character = &driver;
    trucker.exitPoint = &exitPoint;
    trucker.drivingSeat = &seat;
    return truck;
}

}  // namespace

// Two local helpers fill in the states and the trigger transitions. States are referred to by
// name, so the strings in the transitions and in defaultState must match those given to the
// states.
platform::AnimatorDefinition DriverAnimator() {
    auto state = [](std::string name, double length, bool loop) {
        platform::AnimatorStateDefinition s;
        s.name = std::move(name);
        s.length = length;
        s.loop = loop;
        return s;
    };
    auto onTrigger = [](std::string to, std::string trigger) {
        platform::AnimatorTransitionDefinition t;
        t.from = platform::kAnyState;
        t.to = std::move(to);
        t.conditions = {platform::AnimatorCondition::Triggered(std::move(trigger))};
        // Any state includes the target itself, so a trigger raised while its state is playing
        // starts that state again.
        t.canTransitionToSelf = true;
        return t;
    };
    platform::AnimatorTransitionDefinition stand;
    stand.from = "GetOut";
    stand.to = "Standing";
    // This transition has no condition; its exit time is what moves the driver on from GetOut,
    // which does not loop, to the looping Standing.
    stand.hasExitTime = true;

    platform::AnimatorDefinition definition;
    definition.parameters = {platform::AnimatorParameterDefinition::Trigger("Exit"),
                             platform::AnimatorParameterDefinition::Trigger("Driving")};
    definition.states = {state("Seated", 2.0, true), state("GetOut", 1.2, false),
                         state("Standing", 2.0, true)};
    definition.transitions = {onTrigger("GetOut", "Exit"), stand, onTrigger("Seated", "Driving")};
    definition.defaultState = "Seated";
    return definition;
}

// Run this before the first spawn by either name. No vehicle is built here.
void RegisterVehicleTemplates(Engine& engine) {
    auto& resources = engine.GetResources();
    resources.AddTemplate(std::string(kCarTemplate), BuildCar);
    resources.AddTemplate(std::string(kTruckTemplate), BuildTruck);
}

}  // namespace content
