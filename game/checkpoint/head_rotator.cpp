/*
 * Looks the player up by tag once, in OnStart, then turns the head towards it in each frame that
 * finds both objects present.
 */
#include "game/checkpoint/head_rotator.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"

namespace game {

namespace {

// Below this the direction to the player has no usable heading.
constexpr float kMinimumDistance = 1e-5f;

}  // namespace

HeadRotator::HeadRotator() {
    RegisterField("headTransform", &HeadRotator::headTransform);
    RegisterField("playerTag", &HeadRotator::playerTag);
}

void HeadRotator::OnStart() {
    playerTransform = GetEngine().FindWithTag(playerTag);
}

void HeadRotator::OnFrame() {
    const auto* player = playerTransform.Get();
    auto* head = headTransform.Get();
    if (!player || !head)
        return;
    const glm::vec3 direction = player->GetTransform().Position() - head->GetTransform().Position();
    const float distance = glm::length(direction);
    // The negated comparison also catches a NaN distance, which a plain `distance <=
    // kMinimumDistance` would let through to LookRotation.
    if (!(distance > kMinimumDistance))
        return;
    head->GetTransform().SetLocalRotation(platform::LookRotation(direction));
}

}  // namespace game
