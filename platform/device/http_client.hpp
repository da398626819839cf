#pragma once
// HTTP GET with a time-out, for connectivity pings and small documents.
//
//     request_ = http.Get(url, 7.0, [this](const platform::HttpResult& r) { ... });
//
// Get returns at once; the transfer runs on a thread of its own and its result is handed to the
// main thread through the engine's dispatcher. The completion:
//   - runs on the main thread, during the dispatcher drain at the start of a frame, exactly once;
//   - never in the frame Get was called in (also for the failures decided at once: offline, bad
//     address, bad time-out), so it may start a new request or drop the handle freely;
//   - never after its handle was destroyed or cancelled, nor after the client was destroyed:
//     keep the handle in the object that wants the answer.
// The time-out bounds the whole request, connection to last byte of the body: when it runs out the
// result is TimedOut, whatever the peer does (including accepting and never answering). https
// verifies the peer's certificate and host name against the system's trust store (or the
// configured CA file). Nothing is sent while the Device is offline.
//
// Waiting, for runs on the virtual clock (which runs far faster than the network):
//   - WaitIdle() blocks until every request started so far has its result on the dispatcher;
//   - with `waitEachFrame` on, the client does that itself at the start of every frame, so each
//     result arrives in exactly the frame after the request was started, whatever the wall clock
//     did. A request to a silent peer then holds that frame for its full time-out in real time.
//
// Registered with the engine as a system: `engine.GetSystem<platform::HttpClient>()`. Get, WaitIdle
// and the handles are main thread only; a cancel never waits for the network. Destroying the client
// stops every transfer and joins every thread it started, so no thread or socket outlives it; a
// connection attempt still in progress is waited for (at most its time-out and a second).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device/http_request.hpp"
#include "platform/device/http_result.hpp"
#include "platform/engine/engine_system.hpp"

namespace platform {

class Device;
class Engine;

namespace detail {
class HttpTracker;
struct HttpRequestState;
}  // namespace detail

struct HttpClientOptions {
    // Wait at the start of every frame until the results of all earlier requests are on the
    // dispatcher (deterministic delivery; see above).
    bool waitEachFrame = false;
    // PEM file of the certificate authorities to trust for https; empty: the system's store.
    std::string caCertificateFile;
    // A larger body fails the request (Transfer) rather than filling memory.
    std::size_t maxBodyBytes = 1024 * 1024;
};

class HttpClient : public EngineSystem {
  public:
    using Completion = std::function<void(const HttpResult&)>;

    // `engine` and `device` must outlive the client (as they do when all are the engine's).
    HttpClient(Engine& engine, const Device& device, HttpClientOptions options = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url` that may take at most `timeoutSeconds` (real time). See above for when
    // `completion` runs.
    HttpRequest Get(std::string_view url, double timeoutSeconds, Completion completion);

    // Plain http requests to `name` on port 80 go to `host`:`port` instead, as a hosts file entry
    // with a port would send them. An endpoint on a port the system chose then has an address
    // that is the same in every run, so traces that name it stay comparable. Main thread.
    void AddHostAlias(std::string name, std::string host, int port);

    // Blocks until every request started so far has its result on the dispatcher (or was
    // cancelled). Returns within the longest outstanding time-out. Main thread.
    void WaitIdle();
    // Requests whose result is not yet on the dispatcher.
    std::size_t Outstanding() const;

    // No cookies are ever kept; counted so that a caller's "clear the cookies first" can be
    // checked.
    void ClearCookieCache() { ++cookieClears_; }
    int CookieCacheClears() const { return cookieClears_; }

    void BeforeFrame() override;

  private:
    struct Flight {
        std::shared_ptr<detail::HttpRequestState> state;
        std::thread worker;
        std::thread watchdog;
    };

    HttpRequest Refuse(HttpFailure failure, std::string error, Completion completion);
    void Reap();

    Engine& engine_;
    const Device& device_;
    HttpClientOptions options_;
    struct Alias {
        std::string name;
        std::string host;
        int port;
    };
    std::vector<Alias> aliases_;
    std::shared_ptr<detail::HttpTracker> tracker_;
    std::vector<Flight> flights_;
    int cookieClears_ = 0;
};

}  // namespace platform
