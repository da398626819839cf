#pragma once
// Completions of the stand-in services (remote configuration, in-app review), handed to the main
// thread a number of real seconds after they were asked for, as a real service's callback
// continued on the main thread. The owning service calls PostDue() from its BeforeFrame; due work
// goes through the main-thread dispatcher, so it runs in that same frame, right after the
// systems' BeforeFrame. Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Engine;

class DelayedDelivery {
  public:
    explicit DelayedDelivery(Engine& engine) : engine_(engine) {}

    // Runs `work` on the main thread once `seconds` of real time have passed, and never before
    // the next frame, even for 0: a caller is never called back from inside its own request.
    // Works due in the same frame run in the order asked.
    void After(double seconds, std::function<void()> work);
    // Hands every due work to the dispatcher.
    void PostDue();
    std::size_t Pending() const { return entries_.size(); }

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };

    Engine& engine_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform
