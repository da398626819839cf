#pragma once
// Inside the HTTP client: what one request shares between the main thread, its worker thread and
// its watchdog thread. Not for use outside platform/device.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/device/http_result.hpp"

namespace httplib {
class ClientImpl;
}

namespace platform {

class MainThreadDispatcher;

namespace detail {

// Counts a client's requests whose outcome is not yet settled (handed to the main thread, or
// cancelled), so that the main thread can wait for all of them.
class HttpTracker {
  public:
    void Add();
    void Settle();
    void WaitIdle();
    std::size_t Unsettled() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable idle_;
    std::size_t unsettled_ = 0;
};

struct HttpRequestState : std::enable_shared_from_this<HttpRequestState> {
    using Completion = std::function<void(const HttpResult&)>;

    HttpRequestState(MainThreadDispatcher& dispatcher, std::shared_ptr<HttpTracker> tracker,
                     Completion completion);

    // Hands `result` to the main thread unless the request is already settled. The caller holds
    // `mutex`. Any thread.
    void SettleLocked(HttpResult result);
    // No completion will run. Main thread.
    void Cancel();
    // Runs the completion with `outcome` unless cancelled. Main thread, from the dispatcher.
    void Deliver(HttpResult outcome);

    // --- Main thread only ---
    Completion completion;
    std::optional<HttpResult> result;  // once delivered
    bool done = false;

    // --- Shared, under `mutex` ---
    std::mutex mutex;
    std::condition_variable wake;  // cancelled or worker finished
    bool cancelled = false;
    bool settled = false;
    bool workerDone = false;

    // The library's client while the worker's request runs. Its own lock, never taken on the main
    // thread: a stop may wait for a connection attempt in progress, and that must not hold up a
    // cancel.
    std::mutex clientMutex;
    httplib::ClientImpl* client = nullptr;

    // Read by the worker's body receiver without the lock.
    std::atomic<bool> stopRequested{false};
    // Threads of this request that have returned; at 2 both can be joined at once.
    std::atomic<int> threadsExited{0};

  private:
    MainThreadDispatcher& dispatcher_;
    std::shared_ptr<HttpTracker> tracker_;
};

}  // namespace detail
}  // namespace platform
