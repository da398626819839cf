#pragma once
// The handle of one HTTP request. Keep it as long as the answer is wanted: destroying it (or
// Cancel) guarantees that the completion never runs, and the client stops the transfer soon after.

#include <memory>

#include "platform/device/http_result.hpp"

namespace platform {

namespace detail {
struct HttpRequestState;
}

class [[nodiscard]] HttpRequest {
  public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&& other) noexcept = default;
    // Cancels the request this handle held before.
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() { Cancel(); }

    // Main thread. After it the completion never runs; harmless when already done or empty.
    void Cancel();

    // Started, and neither delivered nor cancelled.
    bool Pending() const;
    // The completion has run (on the main thread).
    bool Done() const;
    // The delivered result; nullptr before that.
    const HttpResult* Result() const;
    explicit operator bool() const { return static_cast<bool>(state_); }

  private:
    friend class HttpClient;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state)
        : state_(std::move(state)) {}

    std::shared_ptr<detail::HttpRequestState> state_;
};

}  // namespace platform
