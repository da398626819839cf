#pragma once
// A list of handlers that may be raised from any thread while others subscribe and unsubscribe.
// The list is replaced as a whole on every change (copy-on-write), so a raise always walks one
// consistent snapshot and never takes a lock.
//
// A handler is identified by its owner and a name (for example the behaviour and the operation),
// because functions cannot be compared: subscribing the same identity again replaces the earlier
// handler, so a handler is never in the list twice, and unsubscribing takes the same identity.

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <class... Args>
class NotificationListOf {
public:
    using Handler = std::function<void(Args...)>;

    NotificationListOf() : entries_(std::make_shared<const List>()) {}
    NotificationListOf(const NotificationListOf&) = delete;
    NotificationListOf& operator=(const NotificationListOf&) = delete;

    void Subscribe(const void* owner, std::string_view name, Handler handler) {
        Update([&](List& list) {
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Entry& e) { return e.owner == owner && e.name == name; });
            if (it != list.end())
                it->handler = handler;
            else
                list.push_back({owner, std::string(name), handler});
        });
    }
    void Unsubscribe(const void* owner, std::string_view name) {
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.owner == owner && e.name == name; });
        });
    }
    void UnsubscribeAll(const void* owner) {
        Update([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.owner == owner; }); });
    }
    void Clear() {
        Update([](List& list) { list.clear(); });
    }

    // Calls every handler of the current snapshot in subscription order, on the calling thread.
    // Handlers subscribed or removed meanwhile take effect from the next raise.
    void Raise(Args... args) const {
        const auto snapshot = entries_.load();
        for (const auto& entry : *snapshot)
            if (entry.handler) entry.handler(args...);
    }

    std::size_t Count() const { return entries_.load()->size(); }
    bool Contains(const void* owner, std::string_view name) const {
        const auto snapshot = entries_.load();
        return std::any_of(snapshot->begin(), snapshot->end(),
                           [&](const Entry& e) { return e.owner == owner && e.name == name; });
    }

private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Update(Change change) {
        auto current = entries_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (entries_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> entries_;
};

// The parameterless kind most notifications are.
using NotificationList = NotificationListOf<>;

}  // namespace platform
