/*
 * Handlers live in a shared list that is replaced rather than edited. Subscribing, unsubscribing
 * and clearing each hand an edit to Update, which applies it to a copy and swaps the pointer.
 * Raise and Contains read through Snapshot, so they hold the mutex just long enough to copy a
 * shared_ptr.
 */
#include "platform/engine/notification_list.hpp"

#include <algorithm>
#include <utility>

namespace platform {

template <class Change>
void NotificationList::Update(Change change) {
    // The copy is made under the lock, so that concurrent changes cannot lose one another; the
    // old list is let go outside it, as its handlers' captures may do anything when freed.
    std::shared_ptr<const List> old;
    {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*entries_);
        // The edit runs with the mutex held, so it must not call back into this list. If it
        // throws, entries_ still points at the old list.
        change(*next);
        old = std::exchange(entries_, std::move(next));
    }
}

std::shared_ptr<const NotificationList::List> NotificationList::Snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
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
    // The local shared_ptr keeps the entries and their handlers alive through the loop, even if a
    // handler clears the list.
    const auto snapshot = Snapshot();
    for (const auto& entry : *snapshot)
        if (entry.handler)
            entry.handler();
}

bool NotificationList::Contains(const void* owner, std::string_view name) const {
    const auto snapshot = Snapshot();
    return std::any_of(snapshot->begin(), snapshot->end(),
                       [&](const Entry& e) { return e.owner == owner && e.name == name; });
}

}  // namespace platform
