/*
 * Swaps a barrier for loose physics pieces. A tagged collider or the Explode operation supplies an
 * origin; the barrier's shapes are then switched off, a copy is spawned on the barrier's pose, and
 * its bodies are pushed from that origin.
 */
#include "game/checkpoint/destructible_barrier.hpp"

#include <fmt/format.h>

#include "game/checkpoint/vehicle_interaction.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/operations.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/shape.hpp"

namespace game {

DestructibleBarrier::DestructibleBarrier() {
    RegisterField("DestructibleTemplate", &DestructibleBarrier::DestructibleTemplate);
    RegisterOperation("Explode", {"x", "y", "z"}, [this](platform::OperationArgs args) {
        // The count is checked first because the three arguments are then read by index.
        if (args.size() != 3)
            throw platform::BadOperationArgs("expected the origin's x, y and z");
        Explode({platform::detail::ParseArg<float>(args[0]),
                 platform::detail::ParseArg<float>(args[1]),
                 platform::detail::ParseArg<float>(args[2])});
    });
}

void DestructibleBarrier::OnVolumeEnter(platform::Collider& other) {
    if (other.Tag() != kVehicleTag)
        return;
    Explode(other.Object().GetTransform().Position());
}

void DestructibleBarrier::Explode(glm::vec3 origin) {
    // Shapes that are already off are passed over, so a later explosion usually has nothing left
    // to hide and goes on to make its copy.
    for (auto* shape : Object().GetBehavioursInChildren<platform::Shape>())
        if (shape->Enabled())
            shape->SetEnabled(false);

    platform::SceneObject* copy = GetEngine().Spawn(DestructibleTemplate);
    if (!copy) {
        LogError(fmt::format("DestructibleBarrier of {}: the broken barrier '{}' cannot be made",
                             Quoted(Object()), DestructibleTemplate));
        return;
    }
    // The pose is set before the push, because the explosion acts on each body according to where
    // it lies from the origin.
    copy->GetTransform().SetPosition(GetTransform().Position());
    copy->GetTransform().SetRotation(GetTransform().Rotation());
    int pieces = 0;
    for (auto* body : copy->GetBehavioursInChildren<platform::RigidBody>()) {
        // Not IsActiveAndEnabled: made in a batch still open, the pieces have not been enabled yet,
        // and they take the push as they join the physics world.
        if (!body->Enabled() || !body->Object().ActiveInHierarchy())
            continue;
        // Only bodies that get the push are counted: a copy with six bodies, one of them disabled,
        // is logged as five pieces.
        body->AddExplosionForce(kExplosionForce, origin, kExplosionRadius, kUpwardsModifier);
        ++pieces;
    }
    copies_ += 1;
    LogInfo(fmt::format("DestructibleBarrier of {}: the barrier breaks into {} pieces (copy {})",
                        Quoted(Object()), pieces, copies_));
}

}  // namespace game
