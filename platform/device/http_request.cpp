#include "platform/device/http_request.hpp"

#include <utility>

#include "platform/device/http_client.hpp"
#include "platform/device/http_request_state.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"

namespace platform {

namespace detail {

void HttpRequestState::Settle(HttpResult outcome) {
    if (settled || cancelled)
        return;
    settled = true;
    client = nullptr;
    // The work holds the state, not the client, so it is safe to run after the client is gone;
    // it checks for a cancel made after it was posted.
    dispatcher_.Post([self = shared_from_this(), outcome = std::move(outcome)]() mutable {
        self->Deliver(std::move(outcome));
    });
}

void HttpRequestState::Deliver(HttpResult outcome) {
    if (cancelled)
        return;
    done = true;
    result = std::move(outcome);
    if (auto run = std::exchange(completion, nullptr))
        run(*result);
}

void HttpRequestState::Cancel() {
    if (cancelled || done)
        return;
    cancelled = true;
    completion = nullptr;
    if (auto* running = std::exchange(client, nullptr))
        running->Drop(*this);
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
    if (state_)
        state_->Cancel();
}

bool HttpRequest::Pending() const {
    return state_ && !state_->done && !state_->cancelled;
}

bool HttpRequest::Done() const {
    return state_ && state_->done;
}

const HttpResult* HttpRequest::Result() const {
    return state_ && state_->result ? &*state_->result : nullptr;
}

}  // namespace platform
