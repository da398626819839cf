#pragma once
// A list of handlers that may be raised from any thread while others subscribe and unsubscribe.
// The list is replaced as a whole on every change (copy-on-write): a raise takes the current
// snapshot under a short lock and calls the handlers outside it, so it always walks one consistent
// list, and a handler may itself subscribe or unsubscribe.
//
// A handler is identified by its owner and a name (for example the behaviour and the operation),
// because functions cannot be compared: subscribing the same identity again replaces the earlier
// handler in its place, so a handler is never in the list twice, and unsubscribing takes the same
// identity (an identity never subscribed is ignored).
//
// Every member is safe to call from any thread at any time, from inside a handler too. A raise
// that took its snapshot before an unsubscribe may still call the handler once, on its own
// thread: an owner going away must not be freed while a raise may be running on another thread.

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class NotificationListOf {
  public:
    using Handler = std::function<void(Args...)>;

    NotificationListOf() : entries_(std::make_shared<const List>()) {}
    NotificationListOf(const NotificationListOf&) = delete;
    NotificationListOf& operator=(const NotificationListOf&) = delete;

    // Subscribing an identity (owner + name) already there replaces its handler in place: one
    // entry, never two.
    void Subscribe(const void* owner, std::string_view name, Handler handler) {
        Update([&](List& list) {
            auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) {
                return e.owner == owner && e.name == name;
            });
            if (it != list.end())
                it->handler = handler;
            else
                list.push_back({owner, std::string(name), handler});
        });
    }
    // Removes the entry of that same identity, whatever handler it holds now.
    void Unsubscribe(const void* owner, std::string_view name) {
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.owner == owner && e.name == name; });
        });
    }
    void UnsubscribeAll(const void* owner) {
        Update([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.owner == owner; });
        });
    }
    void Clear() {
        Update([](List& list) { list.clear(); });
    }

    // Calls every handler of the current snapshot in subscription order, on the calling thread.
    // Handlers subscribed or removed meanwhile take effect from the next raise.
    void Raise(Args... args) const {
        const auto snapshot = Snapshot();
        for (const auto& entry : *snapshot)
            if (entry.handler)
                entry.handler(args...);
    }

    std::size_t Count() const { return Snapshot()->size(); }
    bool Contains(const void* owner, std::string_view name) const {
        const auto snapshot = Snapshot();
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
        // The copy is made under the lock, so that concurrent changes cannot lose one another;
        // the old list is let go outside it, as its handlers' captures may do anything when freed.
        std::shared_ptr<const List> old;
        {
            std::lock_guard lock(mutex_);
            auto next = std::make_shared<List>(*entries_);
            change(*next);
            old = std::exchange(entries_, std::move(next));
        }
    }
    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

    // Guards the pointer only, never a call to a handler. (A mutex rather than
    // std::atomic<std::shared_ptr>: the latter's lock in libstdc++ 12 is not visible to the thread
    // sanitizer as ordering its reads.)
    mutable std::mutex mutex_;
    std::shared_ptr<const List> entries_;
};

// The parameterless kind most notifications are.
using NotificationList = NotificationListOf<>;

}  // namespace platform
