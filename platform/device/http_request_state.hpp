#pragma once
// Inside the HTTP client: what one request shares between its handle and the client. Not for use
// outside platform/device. Main thread only: the client drives its transfers from the frame loop.

#include <functional>
#include <memory>
#include <optional>

#include "platform/device/http_result.hpp"

namespace platform {

class HttpClient;
class MainThreadDispatcher;

namespace detail {

struct HttpRequestState : std::enable_shared_from_this<HttpRequestState> {
    using Completion = std::function<void(const HttpResult&)>;

    HttpRequestState(MainThreadDispatcher& dispatcher, Completion completion)
        : completion(std::move(completion)), dispatcher_(dispatcher) {}

    // Hands `outcome` to the dispatcher, whose next drain runs the completion, unless the request
    // was settled or cancelled already.
    void Settle(HttpResult outcome);
    // No completion will run, and the client drops the transfer at once.
    void Cancel();
    // Runs the completion with `outcome` unless cancelled. From the dispatcher.
    void Deliver(HttpResult outcome);

    Completion completion;
    std::optional<HttpResult> result;  // once delivered
    bool done = false;
    bool cancelled = false;
    bool settled = false;
    // The client while the transfer is on the network, so that a cancel can stop it.
    HttpClient* client = nullptr;

  private:
    MainThreadDispatcher& dispatcher_;
};

}  // namespace detail
}  // namespace platform
