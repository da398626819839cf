/*
 * Hands a traveller's papers to the counter once for each vehicle that reaches the stop, by
 * comparing the queue's current index with the last one served.
 */
#include "content/counter_papers.hpp"

#include <fmt/format.h>

#include "content/passport_documents.hpp"
#include "game/checkpoint/trigger_play_animator.hpp"
#include "platform/engine/scene_object.hpp"

namespace content {

void CounterPapers::OnFrame() {
    const game::TriggerPlayAnimator* line = queue.Get();
    PassportDocuments* papers = counter.Get();
    if (!line || !papers || !line->HasReachedEndpoint())
        return;
    const int vehicle = line->CurrentCarIndex();
    if (vehicle == handedOver_)
        return;
    // Noted before the range check, so a vehicle without papers is warned about once and not on
    // every frame.
    handedOver_ = vehicle;
    if (vehicle < 0 || vehicle >= static_cast<int>(travellers.size())) {
        LogWarning(fmt::format("vehicle {} of '{}' has no traveller's papers", vehicle + 1,
                               Object().Path()));
        return;
    }
    papers->HandOver(travellers[static_cast<std::size_t>(vehicle)]);
}

}  // namespace content
