/*
 * Builds the police van, the people it carries and the controls that link them to the labour camp.
 * Each arrested person is shown by three figures in turn, at the checkpoint, in the van and in the
 * camp's yard, and an InteractionPositionHandler sits on each of the first two to pass to the
 * next. The order of building follows from this: the camp first, then the seats, which point into
 * it, then the suspects, who point at the seats. One pickPoliceVan on the van receives the objects
 * that change when the officer boards or leaves, and both leave buttons call it.
 */
#include "content/police_van.hpp"

#include <string>

#include "content/ui_parts.hpp"
#include "game/inspection/interaction_position_handler.hpp"
#include "game/inspection/pick_police_van.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/packages/camera.hpp"
#include "platform/packages/navigation_marker.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"
#include "platform/ui/button.hpp"

namespace content {

namespace {

// The van's body, its origin on the ground at the middle of its wheelbase.
constexpr glm::vec3 kVanSize{2.2f, 2.4f, 5.0f};
// The suspects wait on the verge by the booth, off the road and off the officer's way to the
// office.
constexpr glm::vec3 kFirstSuspect{-5.5f, 0.9f, 2.5f};
// Along z: the suspects stand at 2.5 and 4.5.
constexpr float kSuspectSpacing = 2.0f;

platform::Shape& ShapeOn(platform::SceneObject& object, platform::ShapeKind kind, glm::vec3 size,
                         glm::vec4 colour) {
    auto& shape = object.AddBehaviour<platform::Shape>();
    shape.kind = kind;
    shape.size = size;
    shape.colour = colour;
    return shape;
}

// The capsule is 1.8 high and centred on the origin, so a height of 0.9 puts the feet at the
// parent's ground level.
platform::SceneObject& Person(platform::Engine& engine, std::string name,
                              platform::SceneObject* parent, glm::vec3 localPosition,
                              glm::vec4 colour) {
    auto& person = engine.CreateObject(std::move(name), parent);
    person.GetTransform().SetLocalPosition(localPosition);
    ShapeOn(person, platform::ShapeKind::Capsule, {0.8f, 1.8f, 0.8f}, colour);
    return person;
}

}  // namespace

PoliceVan PlacePoliceVan(platform::Engine& engine, const PoliceVanSurroundings& surroundings) {
    PoliceVan result;
    // Comes first, as the seats, the guide and the buttons below take their targets from it. Its
    // yardPrisoners are indexed without a check, so the camp must hold at least kSuspectCount of
    // them.
    result.camp = BuildLabourCamp(engine, kPoliceVanParking, kSuspectCount);

    // Parked facing west, down the road to the camp; kinematic until boarded.
    auto& van = engine.CreateObject("PoliceVan");
    van.SetTag(std::string(kPoliceVanTag));
    van.GetTransform().SetPosition(kPoliceVanParking + glm::vec3(0.0f, 0.01f, 0.0f));
    van.GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
    auto& body = van.AddBehaviour<platform::RigidBody>();
    body.SetMass(2500.0f);
    body.SetKinematic(true);
    // The van's origin is on the ground, so the box is raised by half its height, 1.2.
    van.AddBehaviour<platform::Collider>(
        platform::BoxShape{kVanSize, {0.0f, kVanSize.y * 0.5f, 0.0f}});
    ShapeOn(van, platform::ShapeKind::Box, kVanSize, {0.85f, 0.88f, 0.95f, 1.0f});
    auto& controller = van.AddBehaviour<platform::VehicleController>();
    // A loaded van in a yard: slower than the traffic, so that it stands soon after the gate.
    controller.maxSpeed = 12.0f;
    controller.motorAcceleration = 6.0f;
    result.van = &van;
    // Where the officer stands to get in: on the van's left, the side of the booth.
    auto& sideDoor = engine.CreateObject("SideDoor", &van);
    // The body is 2.2 wide, so this leaves 0.9 m between its side and the officer. With the van
    // turned west, the point lies at z 6 - 2 = 4 in the world.
    sideDoor.GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
    controller.enterPoint = &sideDoor;
    // The same point serves for getting in and out; as a child of the van it has moved along by
    // the time the officer leaves.
    controller.exitPoint = &sideDoor;

    auto& driveCamera = engine.CreateObject("DriveCamera", &van);
    driveCamera.GetTransform().SetLocalPosition({0.0f, 3.2f, -7.0f});
    driveCamera.AddBehaviour<platform::Camera>();
    driveCamera.SetActive(false);

    auto& sounds = engine.CreateObject(std::string(game::pickPoliceVan::kAudioSourcesName), &van);
    auto& engineSound = sounds.AddBehaviour<platform::AudioSource>();
    engineSound.clip = "police_van_engine";
    engineSound.loop = true;
    engineSound.playOnAwake = true;
    // Kept inactive so that playOnAwake does not start the engine sound in a parked van. The item
    // is given this object, not the source, to switch.
    sounds.SetActive(false);

    auto& seats = engine.CreateObject("Prisoners", &van);
    // The places cover two seats, x -0.5 for the first and 0.5 otherwise, so raising kSuspectCount
    // to 3 would need a new place here.
    for (int i = 0; i < kSuspectCount; ++i) {
        auto& prisoner = Person(engine, "Prisoner" + std::to_string(i + 1), &seats,
                                {i == 0 ? -0.5f : 0.5f, 0.9f, -1.5f}, {0.9f, 0.5f, 0.1f, 1.0f});
        auto& handOver = prisoner.AddBehaviour<game::InteractionPositionHandler>();
        handOver.ObjOne = &prisoner;
        handOver.ObjTwo = result.camp.yardPrisoners[static_cast<std::size_t>(i)];
        handOver.pickupSound = "prison_gate";
        // An empty seat until the matching arrest; the transfer below relies on this to tell who
        // is aboard.
        prisoner.SetActive(false);
        result.prisoners.push_back(&handOver);
    }

    auto& suspects = engine.CreateObject("Suspects");
    for (int i = 0; i < kSuspectCount; ++i) {
        auto& suspect =
            Person(engine, "Suspect" + std::to_string(i + 1), &suspects,
                   kFirstSuspect + glm::vec3(0.0f, 0.0f, kSuspectSpacing * static_cast<float>(i)),
                   {0.6f, 0.2f, 0.2f, 1.0f});
        suspect.AddBehaviour<platform::Collider>(platform::CapsuleShape{0.4f, 1.8f});
        auto& arrest = suspect.AddBehaviour<game::InteractionPositionHandler>();
        arrest.ObjOne = &suspect;
        // Suspect i goes to seat i, which is why the seats are built and stored in order before
        // this loop.
        arrest.ObjTwo = &result.prisoners[static_cast<std::size_t>(i)]->Object();
        arrest.pickupSound = "handcuffs";
        result.suspects.push_back(&arrest);
    }

    // What the van switches on and off.
    auto& weapons = engine.CreateObject("FpsWeapons", surroundings.camera);
    weapons.GetTransform().SetLocalPosition({0.3f, -0.3f, 0.6f});
    ShapeOn(weapons, platform::ShapeKind::Box, {0.08f, 0.08f, 0.5f}, {0.1f, 0.1f, 0.1f, 1.0f});

    // Stays null without a HUD, and the item is then given no crosshair.
    platform::SceneObject* crosshair = nullptr;
    if (surroundings.hud)
        crosshair =
            &MakeLabel(engine, *surroundings.hud, std::string(game::pickPoliceVan::kCrosshairName),
                       "+", {0.5f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f}, 48);

    auto& campNavigation = engine.CreateObject("LabourCampNavigation");
    auto& marker = campNavigation.AddBehaviour<platform::NavigationMarker>();
    marker.target = result.camp.transferPoint;
    // Measured from the van, not from the officer, who is the one being driven.
    marker.origin = &van;
    campNavigation.SetActive(false);

    auto& travel = MakeCanvas(engine, "TravelScenario", 6);
    MakeLabel(engine, travel, "Caption", "Drive the prisoners to the labour camp", {0.5f, 0.9f},
              {0.0f, 0.0f}, {1400.0f, 100.0f}, 48);
    // Top left, under the pause button: the HUD's actions stay shown on the right while driving.
    auto& close = MakeButton(engine, travel, "CloseButton", "Leave the van", {0.0f, 1.0f},
                             {150.0f, -230.0f}, {400.0f, 110.0f});
    travel.SetActive(false);

    auto& item = van.AddBehaviour<game::pickPoliceVan>();
    // The van item is the van, and the close control is bound to it: it must stay after use.
    item.removeOnUse = false;
    // Of the objects handed over here, the drive camera, the sounds, the camp's guide and the
    // travel canvas start inactive, while the weapons and the crosshair start active.
    item.PoliceVan = &van;
    item.Officer = surroundings.player;
    item.FpsWeapons = &weapons;
    item.FpsCam = surroundings.camera;
    item.DriveCamera = &driveCamera;
    item.HandGuiObject = crosshair;
    item.EngineAudioSource = &sounds;
    item.navigation = surroundings.navigation;
    item.labourCampNavigation = &campNavigation;
    item.TravelScenario = &travel;
    item.UIcanvas = surroundings.hud;
    item.pickupSound = "van_door";
    result.item = &item;

    close.onClick.AddSceneAction(item, "OnCloseBtn");

    // Only the prisoners actually aboard are handed over.
    for (auto* prisoner : result.prisoners) {
        // The click comes long after this loop has ended, so the action keeps its own handle by
        // value and asks it again at each click; a prisoner that is gone by then is skipped.
        const platform::Ref<game::InteractionPositionHandler> seat(prisoner);
        result.camp.transferButton->onClick.AddSceneAction([seat] {
            // With just Suspect1 arrested, Prisoner2 is still inactive, so the click moves
            // Prisoner1 alone.
            if (auto* handOver = seat.Get(); handOver && handOver->Object().ActiveInHierarchy())
                handOver->Invoke(game::UsableItem::kUseOperation);
        });
    }
    // The same action as the travel canvas's close button, so leaving at the camp and leaving on
    // the way go through one path.
    result.camp.leaveButton->onClick.AddSceneAction(item, "OnCloseBtn");
    const platform::Ref<platform::SceneObject> cutScene(result.camp.cutScene);
    // A second action on the same button, because the item is never given the cut scene and so has
    // to have it hidden from here.
    result.camp.leaveButton->onClick.AddSceneAction([cutScene] {
        if (auto* scene = cutScene.Get())
            scene->SetActive(false);
    });
    return result;
}

}  // namespace content
