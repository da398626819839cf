/*
 * Keeps the bag on show matched to the car standing at the queue's endpoint, changing bags only
 * when that car changes.
 */
#include "content/luggage_table.hpp"

#include "game/checkpoint/trigger_play_animator.hpp"
#include "platform/engine/scene_object.hpp"

namespace content {

namespace {

// Gives null for -1, which stands for no car, and for a car beyond the end of the list, which then
// shows no bag.
platform::SceneObject* BagAt(const std::vector<platform::Ref<platform::SceneObject>>& bags,
                             int index) {
    if (index < 0 || index >= static_cast<int>(bags.size()))
        return nullptr;
    return bags[static_cast<std::size_t>(index)].Get();
}

}  // namespace

void LuggageOnTheTable::OnFrame() {
    const game::TriggerPlayAnimator* line = queue.Get();
    if (!line)
        return;
    const int standing = line->HasReachedEndpoint() ? line->CurrentCarIndex() : -1;
    if (standing == shown_)
        return;
    if (auto* left = BagAt(bags, shown_))
        left->SetActive(false);
    if (auto* bag = BagAt(bags, standing))
        bag->SetActive(true);
    shown_ = standing;
}

}  // namespace content
