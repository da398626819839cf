/*
 * Builds the yard: ground, two vehicles from templates, named spots around them and the inspector
 * who is sent from spot to spot. The spots' coordinates depend on the templates' layout, so a
 * change there has to be followed here.
 */
#include "content/inspection_scene.hpp"

#include <string>

#include <glm/glm.hpp>

#include "content/inspector_stand_in.hpp"
#include "content/vehicle_templates.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

// Where the truck stands, beside the car.
constexpr glm::vec3 kTruckAt{12.0f, 0.0f, 0.0f};

void Spot(platform::Engine& engine, platform::SceneObject& spots, const std::string& name,
          glm::vec3 at) {
    // The object stays empty: only its name and position matter, as StandAt looks it up by a path
    // such as Spots/CarDoor.
    engine.CreateObject(name, &spots).GetTransform().SetLocalPosition(at);
}

}  // namespace

void BuildInspectionScene(platform::Engine& engine) {
    auto& ground = engine.CreateObject("Ground");
    // A box 1 high centred at -0.5 has its top at 0, the height of the spots.
    ground.AddBehaviour<platform::Collider>(
        platform::BoxShape{{80.0f, 1.0f, 80.0f}, {0.0f, -0.5f, 0.0f}});
    auto& surface = ground.AddBehaviour<platform::Shape>();
    surface.kind = platform::ShapeKind::Plane;
    surface.size = {80.0f, 1.0f, 80.0f};
    surface.colour = {0.45f, 0.45f, 0.42f, 1.0f};

    engine.Spawn(kCarTemplate);
    if (auto* truck = engine.Spawn(kTruckTemplate))
        truck->GetTransform().SetLocalPosition(kTruckAt);

    // Each spot lies inside one volume of the vehicle templates' layout.
    auto& spots = engine.CreateObject("Spots");
    Spot(engine, spots, "Booth", {-8.0f, 0.0f, 0.0f});
    Spot(engine, spots, "CarDoor", {-1.75f, 0.0f, 0.05f});
    Spot(engine, spots, "CarBonnet", {0.0f, 0.0f, 2.9f});
    // Given relative to the truck, so moving kTruckAt moves both its spots: this one comes to
    // (9.8, 0, 3).
    Spot(engine, spots, "TruckDoor", kTruckAt + glm::vec3(-2.2f, 0.0f, 3.0f));
    Spot(engine, spots, "TruckBonnet", kTruckAt + glm::vec3(0.0f, 0.0f, 5.8f));

    auto& inspector = engine.CreateObject("Inspector");
    inspector.SetTag("Player");
    inspector.GetTransform().SetLocalPosition({-8.0f, 0.0f, 0.0f});
    inspector.AddBehaviour<platform::RigidBody>().SetKinematic(true);
    // Centred at half its height of 1.8, the capsule reaches down to the object's origin, so a
    // spot's position is where the feet go.
    inspector.AddBehaviour<platform::Collider>(
        platform::CapsuleShape{0.35f, 1.8f, platform::CapsuleAxis::Y, {0.0f, 0.9f, 0.0f}});
    inspector.AddBehaviour<InspectorStandIn>();
    auto& figure = engine.CreateObject("Figure", &inspector);
    figure.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    auto& shape = figure.AddBehaviour<platform::Shape>();
    shape.kind = platform::ShapeKind::Capsule;
    shape.size = {0.7f, 1.8f, 0.7f};
    shape.colour = {0.1f, 0.15f, 0.4f, 1.0f};
}

}  // namespace content
