/*
 * Lays out a compact yard with one example of each package behaviour, at fixed places that scripts
 * can rely on. Small helpers make the solid blocks, pickups and weapon records, and the builder
 * then wires objects to one another: the van to its door and kerb, the cart to its route, the
 * marker to its goal and the book to its pages. Parts that should wait are switched off after they
 * are wired, so enabling them is enough to start them.
 */
#include "content/packages_scene.hpp"

#include <string>

#include <fmt/format.h>

#include "content/scene_parts.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/navigation_marker.hpp"
#include "platform/packages/page_book.hpp"
#include "platform/packages/path_mover.hpp"
#include "platform/packages/player_rig.hpp"
#include "platform/packages/safe_area_helper.hpp"
#include "platform/packages/vehicle_controller.hpp"
#include "platform/packages/weapon_pickup.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"

namespace content {

namespace {

using platform::BoxShape;
using platform::Collider;
using platform::SceneObject;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A visible box whose collider has the same size, so what is seen is what is hit.
SceneObject& Block(platform::Engine& engine, const std::string& name, glm::vec3 position,
                   glm::vec3 size) {
    auto& object = VisibleRoot(engine, name, position, platform::ShapeKind::Box, size, kWhite);
    object.AddBehaviour<Collider>(BoxShape{size});
    return object;
}

void Pickup(platform::Engine& engine, const std::string& name, glm::vec3 position, int number) {
    auto& object = Block(engine, name, position, glm::vec3(0.3f));
    auto& pickup = object.AddBehaviour<platform::WeaponPickup>();
    pickup.weaponNumber = number;
    pickup.pickupSound = "pickup";
}

// A maximum of 0 means a weapon without ammunition: the knife gets usesAmmo false, the pistol with
// 12 gets true. The fields not set here keep the record's defaults.
platform::Weapon Arm(std::string name, int number, int maxAmmo) {
    platform::Weapon weapon;
    weapon.name = std::move(name);
    weapon.weaponNumber = number;
    weapon.usesAmmo = maxAmmo > 0;
    weapon.maxAmmo = maxAmmo;
    return weapon;
}

}  // namespace

void BuildPackagesScene(platform::Engine& engine) {
    // One unit thick and centred at -0.5, so its top lies at height 0.
    Block(engine, "Ground", {0, -0.5f, 0}, {60, 1, 60});

    platform::PlayerRigDefinition officer;
    officer.name = "Officer";
    // The numbers 1, 5 and 10 are the ones the pickups below carry; change them in both places.
    officer.weapons = {Arm("Knife", 1, 0), Arm("Pistol", 5, 12), Arm("FlashLight", 10, 0)};
    platform::MakePlayerRig(engine, officer);

    Pickup(engine, "Knife", {0, 1.2f, 2}, 1);
    // Spans x 0.5 to 2.5 and z 1.1 to 1.3. A straight line from the origin to the flashlight
    // crosses it at about x 0.8, while the knife at x 0 stays in the open.
    Block(engine, "Wall", {1.5f, 1, 1.2f}, {2, 2, 0.2f});
    Pickup(engine, "Flashlight", {1.2f, 1.2f, 1.8f}, 10);
    Pickup(engine, "Pistol", {0, 1.2f, 8}, 5);
    auto& goal = PlaceRoot(engine, "Goal", {-2, 0, 6});
    PlaceRoot(engine, "Spawn", {-4, 0, -4});

    auto& van = PlaceRoot(engine, "Van", {8, 0.01f, 0});
    auto& body = van.AddBehaviour<platform::RigidBody>();
    body.SetMass(2000.0f);
    van.AddBehaviour<Collider>(BoxShape{{2, 2, 5}, {0, 1, 0}});
    auto& controller = van.AddBehaviour<platform::VehicleController>();
    controller.useInput = false;
    controller.enterPoint = Place(engine, "Door", van, {6.5f, 0, 0.5f});
    controller.exitPoint = Place(engine, "Kerb", van, {6, 0, 0});

    auto& cart = PlaceRoot(engine, "Cart", {-6, 0.5f, 0});
    auto& cartBody = cart.AddBehaviour<platform::RigidBody>();
    // Kinematic, so that forces and gravity do not push the cart off its route.
    cartBody.SetKinematic(true);
    cart.AddBehaviour<Collider>(BoxShape{glm::vec3(1.0f)});
    auto& mover = cart.AddBehaviour<platform::PathMover>();
    mover.speed = 2.0f;
    auto& route = PlaceRoot(engine, "Route", glm::vec3(0.0f));
    // The name is made before the point is added, so the points are Point0, Point1 and Point2.
    for (glm::vec3 p : {glm::vec3(-6, 0.5f, 4), glm::vec3(-10, 0.5f, 4), glm::vec3(-10, 0.5f, 0)})
        mover.waypoints.push_back(
            Place(engine, fmt::format("Point{}", mover.waypoints.size()), route, p));
    mover.SetEnabled(false);

    auto& navigation = PlaceRoot(engine, "Navigation", glm::vec3(0.0f));
    auto& marker = navigation.AddBehaviour<platform::NavigationMarker>();
    marker.target = goal;
    // Only the behaviour is off; its object stays active, unlike the guide book below, which is
    // deactivated as a whole.
    marker.SetEnabled(false);

    auto& book = PlaceRoot(engine, "GuideBook", glm::vec3(0.0f));
    auto& pages = book.AddBehaviour<platform::PageBook>();
    for (int i = 0; i < 4; ++i)
        pages.pages.push_back(Place(engine, fmt::format("Page{}", i), book, {}));
    book.SetActive(false);

    PlaceRoot(engine, "SafeArea", glm::vec3(0.0f)).AddBehaviour<platform::SafeAreaHelper>();
}

}  // namespace content
