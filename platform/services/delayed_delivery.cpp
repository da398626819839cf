/*
 * Keeps work with its due time until PostDue moves what is due out of the list and posts it.
 */
#include "platform/services/delayed_delivery.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace platform {

void DelayedDelivery::After(double seconds, std::function<void()> work) {
    entries_.push_back({engine_.GetTime().realTime + seconds, nextOrder_++, std::move(work)});
}

void DelayedDelivery::PostDue() {
    const double now = engine_.GetTime().realTime + kTimeEpsilon;
    std::vector<Entry> due;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Work due at 10.2 goes before work due at 10.4 even if asked for later; the order number
    // settles equal times.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& entry : due)
        engine_.Dispatcher().Post(std::move(entry.work));
}

}  // namespace platform
