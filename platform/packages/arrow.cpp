/*
 * Moves an arrow between flight, being stuck and falling by changing its flags, its parent and the
 * modes of its body and box together. Launch starts the flight, OnContact turns the first hit into
 * StickInto, and Release starts a fall that a later OnContact ends. A missing body or box is
 * skipped, while the flags and the parenting still change.
 */
#include "platform/packages/arrow.hpp"

#include <string>
#include <variant>

#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact.hpp"
#include "platform/physics/rigid_body.hpp"

namespace platform {

RigidBody* Arrow::Body() const {
    return Object().GetBehaviour<RigidBody>();
}

Collider* Arrow::Box() const {
    for (Collider* c : Object().GetBehaviours<Collider>())
        if (std::holds_alternative<BoxShape>(c->Shape()))
            return c;
    return nullptr;
}

void Arrow::Launch(glm::vec3 velocity) {
    if (!IsFinite(velocity))
        return;
    GetTransform().SetParent(nullptr, true);
    GetTransform().SetRotation(LookRotation(velocity));
    stuckIn_.Reset();
    falling = false;
    flying_ = true;
    if (Collider* box = Box())
        box->SetTrigger(false);
    if (RigidBody* body = Body()) {
        body->SetKinematic(false);
        body->SetVelocity(velocity);
    }
}

void Arrow::StickInto(SceneObject& target) {
    flying_ = false;
    falling = false;
    if (RigidBody* body = Body()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
    if (Collider* box = Box())
        box->SetTrigger(true);
    // The target is recorded only if SetParent reports success, so a refused parent is not taken
    // for the holder.
    if (GetTransform().SetParent(&target.GetTransform(), true))
        stuckIn_ = target;
}

void Arrow::Release() {
    GetTransform().SetParent(nullptr, true);
    // Must be copied before the Reset below: OnContact compares with it, so touching the old
    // holder does not count as landing.
    releasedFrom_ = stuckIn_;
    stuckIn_.Reset();
    flying_ = false;
    if (RigidBody* body = Body())
        body->SetKinematic(false);
    if (Collider* box = Box())
        box->SetTrigger(false);
    Object().SetTag(std::string(kReleasedTag));
    falling = true;
}

void Arrow::OnContact(const Contact& contact) {
    if (!contact.other || contact.other->IsDestroyed())
        return;
    SceneObject& other = contact.other->Object();
    // For a unit normal, y above 0.5 means less than 60 degrees from straight up, so walls and
    // steep slopes do not end a fall.
    if (flying_) {
        StickInto(other);
    } else if (falling && contact.normal.y > 0.5f && releasedFrom_.Get() != &other) {
        falling = false;
        releasedFrom_.Reset();
    }
}

}  // namespace platform
