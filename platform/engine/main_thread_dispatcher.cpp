/*
 * Work is moved into a vector under a mutex and later run in batches by whichever thread calls
 * Drain.
 */
#include "platform/engine/main_thread_dispatcher.hpp"

#include <exception>

namespace platform {

void MainThreadDispatcher::Post(Work work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain(const std::function<void(const char*)>& onError) {
    std::vector<Work> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue by swap lets the items run unlocked, so one of them may call Post
        // without deadlocking on the non-recursive mutex.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            if (onError)
                onError(e.what());
        } catch (...) {
            if (onError)
                onError("unknown exception");
        }
    }
}

std::size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace platform
