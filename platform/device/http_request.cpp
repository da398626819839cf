/*
 * Carries one request's outcome from whichever thread settles it to the completion on the main
 * thread. The state's settled flag lets a single outcome or cancel win, and the tracker's count
 * falls once for that winner. An outcome is posted through the dispatcher and checked again for a
 * cancel on arrival; the handle only forwards to the shared state.
 */
#include "platform/device/http_request.hpp"

#include <utility>

#include "platform/device/http_request_state.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"

namespace platform {

namespace detail {

void HttpTracker::Add() {
    std::lock_guard lock(mutex_);
    ++unsettled_;
}

void HttpTracker::Settle() {
    std::lock_guard lock(mutex_);
    // The count is unsigned: decrementing at 0 would wrap to a huge value and leave WaitIdle
    // blocked.
    if (unsettled_ > 0)
        --unsettled_;
    if (unsettled_ == 0)
        idle_.notify_all();
}

void HttpTracker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return unsettled_ == 0; });
}

std::size_t HttpTracker::Unsettled() const {
    std::lock_guard lock(mutex_);
    return unsettled_;
}

HttpRequestState::HttpRequestState(MainThreadDispatcher& dispatcher,
                                   std::shared_ptr<HttpTracker> tracker, Completion completion)
    : completion(std::move(completion)), dispatcher_(dispatcher), tracker_(std::move(tracker)) {
    tracker_->Add();
}

void HttpRequestState::SettleLocked(HttpResult outcome) {
    if (settled)
        return;
    settled = true;
    // The work holds the state, not the client, so it is safe to run after the client is gone;
    // it checks for a cancel made on the main thread after it was posted.
    dispatcher_.Post([self = shared_from_this(), outcome = std::move(outcome)]() mutable {
        self->Deliver(std::move(outcome));
    });
    // Comes after the Post, so once WaitIdle returns, each outcome that was not cancelled has
    // already been handed to the dispatcher.
    tracker_->Settle();
}

void HttpRequestState::Deliver(HttpResult outcome) {
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return;
    }
    // Set before the completion runs, so a handle cancelled or destroyed inside the completion
    // finds the request done and leaves the state alone.
    done = true;
    result = std::move(outcome);
    if (auto run = std::exchange(completion, nullptr))
        run(*result);
}

void HttpRequestState::Cancel() {
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        stopRequested = true;
        // An outcome already posted has lowered the tracker's count; lowering it again would take
        // away another request's share. The cancelled flag still stops that delivery.
        if (!settled) {
            settled = true;
            tracker_->Settle();
        }
    }
    wake.notify_all();
    completion = nullptr;
}

}  // namespace detail

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // Must precede the move: dropping the old state alone would not cancel it, since a worker
        // or posted delivery may still share it.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void HttpRequest::Cancel() {
    if (state_ && !state_->done)
        state_->Cancel();
}

bool HttpRequest::Pending() const {
    if (!state_ || state_->done)
        return false;
    std::lock_guard lock(state_->mutex);
    return !state_->cancelled;
}

bool HttpRequest::Done() const {
    return state_ && state_->done;
}

const HttpResult* HttpRequest::Result() const {
    return state_ && state_->result ? &*state_->result : nullptr;
}

}  // namespace platform
