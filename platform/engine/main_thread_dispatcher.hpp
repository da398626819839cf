#pragma once
// Hands work from other threads to the main thread. Post from any thread; the engine drains the
// queue once per frame, first thing, on the main thread. Work posted while draining runs in the
// next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadDispatcher {
  public:
    using Work = std::function<void()>;

    void Post(Work work);
    // Runs everything queued so far, in posting order. Main thread only. Exceptions escaping a
    // work item are reported to `onError` and do not stop the rest.
    void Drain(const std::function<void(const char* what)>& onError = {});
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Work> queue_;
};

}  // namespace platform
