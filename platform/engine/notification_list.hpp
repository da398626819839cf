#pragma once
// A parameterless list of handlers that may be raised from any thread while others subscribe and
// unsubscribe. The list is replaced as a whole on every change (copy-on-write): a raise takes the
// current snapshot under a short lock and calls the handlers outside it, so it always walks one
// consistent list, and a handler may itself subscribe or unsubscribe.
//
// A handler is identified by its owner and a name (for example the behaviour and the operation),
// because functions cannot be compared: subscribing the same identity again replaces the earlier
// handler in its place, so a handler is never in the list twice, and unsubscribing takes the same
// identity (an identity never subscribed is ignored).
//
// Every member is safe to call from any thread at any time, from inside a handler too. A raise
// that took its snapshot before an unsubscribe may still call the handler once, on its own
// thread: an owner going away must not be freed while a raise may be running on another thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NotificationList {
  public:
    using Handler = std::function<void()>;

    NotificationList() : entries_(std::make_shared<const List>()) {}
    NotificationList(const NotificationList&) = delete;
    NotificationList& operator=(const NotificationList&) = delete;

    // Subscribing an identity (owner + name) already there replaces its handler in place: one
    // entry, never two.
    void Subscribe(const void* owner, std::string_view name, Handler handler);
    // Removes the entry of that same identity, whatever handler it holds now.
    void Unsubscribe(const void* owner, std::string_view name);
    void UnsubscribeAll(const void* owner);
    void Clear();

    // Calls every handler of the current snapshot in subscription order, on the calling thread.
    // Handlers subscribed or removed meanwhile take effect from the next raise.
    void Raise() const;

    std::size_t Count() const { return Snapshot()->size(); }
    bool Contains(const void* owner, std::string_view name) const;

  private:
    struct Entry {
        const void* owner;
        std::string name;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Change>
    void Update(Change change);
    std::shared_ptr<const List> Snapshot() const;

    // Guards the pointer only, never a call to a handler. (A mutex rather than
    // std::atomic<std::shared_ptr>: the latter's lock in libstdc++ 12 is not visible to the thread
    // sanitizer as ordering its reads.)
    mutable std::mutex mutex_;
    std::shared_ptr<const List> entries_;
};

}  // namespace platform
