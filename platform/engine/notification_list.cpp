#include "platform/engine/notification_list.hpp"

#include <algorithm>

namespace platform {

template <class Change>
void NotificationList::Update(Change change) {
    auto current = entries_.load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        change(*next);
        std::shared_ptr<const List> replacement = std::move(next);
        if (entries_.compare_exchange_weak(current, replacement))
            return;
    }
}

void NotificationList::Subscribe(const void* owner, std::string_view name, Handler handler) {
    Update([&](List& list) {
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Entry& e) { return e.owner == owner && e.name == name; });
        if (it != list.end())
            it->handler = handler;
        else
            list.push_back({owner, std::string(name), handler});
    });
}

void NotificationList::Unsubscribe(const void* owner, std::string_view name) {
    Update([&](List& list) {
        std::erase_if(list, [&](const Entry& e) { return e.owner == owner && e.name == name; });
    });
}

void NotificationList::UnsubscribeAll(const void* owner) {
    Update(
        [&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.owner == owner; }); });
}

void NotificationList::Clear() {
    Update([](List& list) { list.clear(); });
}

void NotificationList::Raise() const {
    const auto snapshot = entries_.load();
    for (const auto& entry : *snapshot)
        if (entry.handler)
            entry.handler();
}

bool NotificationList::Contains(const void* owner, std::string_view name) const {
    const auto snapshot = entries_.load();
    return std::any_of(snapshot->begin(), snapshot->end(),
                       [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

}  // namespace platform
