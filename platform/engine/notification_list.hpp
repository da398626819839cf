#pragma once
// A parameterless list of handlers that may be raised from any thread while others subscribe and
// unsubscribe. The list is replaced as a whole on every change (copy-on-write), so a raise always
// walks one consistent snapshot and never takes a lock.
//
// A handler is identified by its owner and a name (for example the behaviour and the operation),
// because functions cannot be compared: subscribing the same identity again replaces the earlier
// handler in its place, so a handler is never in the list twice, and unsubscribing takes the same
// identity (an identity never subscribed is ignored).
//
// Every member is safe to call from any thread at any time, from inside a handler too. A raise
// that took its snapshot before an unsubscribe may still call the handler once, on its own
// thread: an owner going away must not be freed while a raise may be running on another thread.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NotificationList {
  public:
    using Handler = std::function<void()>;

    NotificationList() : entries_(std::make_shared<const std::vector<Entry>>()) {}
    NotificationList(const NotificationList&) = delete;
    NotificationList& operator=(const NotificationList&) = delete;

    void Subscribe(const void* owner, std::string_view name, Handler handler);
    void Unsubscribe(const void* owner, std::string_view name);
    void UnsubscribeAll(const void* owner);
    void Clear();

    // Calls every handler of the current snapshot in subscription order, on the calling thread.
    // Handlers subscribed or removed meanwhile take effect from the next raise.
    void Raise() const;

    std::size_t Count() const { return entries_.load()->size(); }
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

    std::atomic<std::shared_ptr<const List>> entries_;
};

}  // namespace platform
