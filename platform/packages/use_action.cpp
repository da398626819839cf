/*
 * Turns a key press or the Use operation into one ray and one message. Use finds the player above,
 * casts along its view, sends PickUpItem up from the object hit and judges success by the number
 * of receivers; the sound and onUsed follow only when that is not zero. AimPoint stands apart and
 * gives a point to look at.
 */
#include "platform/packages/use_action.hpp"

#include <span>
#include <variant>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/first_person_player.hpp"
#include "platform/packages/positional_sound.hpp"
#include "platform/packages/send_operation.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace platform {

UseAction::UseAction() {
    RegisterOperation("Use", {}, [this](OperationArgs args) {
        if (!args.empty())
            throw BadOperationArgs("expected no arguments");
        Use();
    });
}

UseResult UseAction::Use() {
    UseResult result;
    FirstPersonPlayer* player = Object().GetBehaviourInParent<FirstPersonPlayer>();
    if (!player || player->IsDead() || !player->Object().ActiveInHierarchy()) {
        result.outcome = UseResult::Outcome::NoPlayer;
        return result;
    }
    // Tested separately so that a missing world is reported as NoPhysics and not as a ray that hit
    // nothing.
    if (!GetEngine().GetSystem<PhysicsWorld>()) {
        result.outcome = UseResult::Outcome::NoPhysics;
        return result;
    }
    const auto hit = player->CastView(reachDistance, layerMask);
    if (!hit)
        return result;

    SceneObject& target = hit->collider->Object();
    result.hitObject = &target;
    result.distance = hit->distance;
    // Kept in a local because the span points at it while the receivers run.
    const std::string user = player->Object().Path();
    result.receivers = SendOperationUpwards(target, kOperation, std::span(&user, 1));
    if (result.receivers == 0) {
        result.outcome = UseResult::Outcome::NotUsable;
        return result;
    }
    result.outcome = UseResult::Outcome::Used;
    PositionalSound::PlayAt(GetEngine(), useSound, player->ViewOrigin());
    onUsed.Invoke(target);
    return result;
}

void UseAction::OnFrame() {
    if (!useKeyEnabled)
        return;
    const auto* input = GetEngine().GetSystem<Input>();
    if (input && input->GetKeyDown(useKey))
        Use();
}

}  // namespace platform

namespace platform {

glm::vec3 UseAction::AimPoint(const SceneObject& item) {
    if (const auto* collider = item.GetBehaviourInChildren<Collider>()) {
        const glm::vec3 centre =
            std::visit([](const auto& shape) { return shape.centre; }, collider->Shape());
        // The shape's centre is local to the collider's object, which may be a child of the item:
        // centre (0, 1, 0) on an unrotated, unscaled object at (3, 0, 0) gives (3, 1, 0).
        return collider->GetTransform().TransformPoint(centre);
    }
    return item.GetTransform().Position();
}

}  // namespace platform
