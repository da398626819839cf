/*
 * Keeps a collider's shape and trigger flag valid and tells the PhysicsWorld when either changes.
 * OnEnable joins the world and OnDisable leaves it; in between world_ is set, and the setters use
 * it to pass changes on. Outside the world they only store the value.
 */
#include "platform/physics/collider.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

namespace {

constexpr float kMinimumSize = 0.0001f;

// Raises sizes below the minimum (or not finite) to it and zeroes a non-finite centre; true when
// anything had to change.
bool Sanitize(ColliderShape& shape) {
    bool changed = false;
    const auto size = [&](float& v) {
        // NaN and infinity fail this test as well as small sizes, so a box of size (2, -1, NaN)
        // becomes (2, 0.0001, 0.0001).
        if (std::isfinite(v) && v >= kMinimumSize)
            return;
        v = kMinimumSize;
        changed = true;
    };
    std::visit(
        [&](auto& s) {
            if (!IsFinite(s.centre)) {
                s.centre = glm::vec3(0.0f);
                changed = true;
            }
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, BoxShape>) {
                size(s.size.x);
                size(s.size.y);
                size(s.size.z);
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                size(s.radius);
            } else {
                size(s.radius);
                size(s.height);
            }
        },
        shape);
    return changed;
}

}  // namespace

Collider::Collider(ColliderShape shape, bool isTrigger) : isTrigger_(isTrigger) {
    // No object to log against yet; SetShape warns.
    Sanitize(shape);
    shape_ = shape;
}

void Collider::SetShape(ColliderShape shape) {
    if (Sanitize(shape))
        LogWarning("Collider of '" + Object().Path() +
                   "': sizes must be finite and at least 0.0001; raised to that");
    shape_ = shape;
    if (world_)
        world_->ShapeChanged(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    // Setting the same value again must not reach KindChanged, since a switch ends the pairs the
    // collider is in.
    if (isTrigger_ == isTrigger)
        return;
    isTrigger_ = isTrigger;
    if (world_)
        world_->KindChanged(*this);
}

const std::string& Collider::Tag() const {
    return Object().Tag();
}

RigidBody* Collider::AttachedBody() const {
    // Starts at the collider's own object and climbs. A disabled or inactive body is passed over,
    // so an active one further up can take the collider instead.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        for (const auto& b : o->Behaviours())
            if (auto* body = dynamic_cast<RigidBody*>(b.get()); body && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = GetEngine().GetSystem<PhysicsWorld>())
        world->Join(*this);
    else
        LogWarning("Collider of '" + Object().Path() +
                   "' takes no part in physics: the engine has no PhysicsWorld");
}

void Collider::OnDisable() {
    // world_ is null when the collider never joined, as in an engine without a PhysicsWorld.
    if (world_)
        world_->Leave(*this);
}

}  // namespace platform
