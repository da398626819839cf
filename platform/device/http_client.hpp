#pragma once
// HTTP GET with a time-out, for connectivity pings and small documents (libcurl).
//
//     request_ = http.Get(url, 7.0, [this](const platform::HttpResult& r) { ... });
//
// Get returns at once; the client drives its transfers from the frame loop (at the start of every
// frame) on the main thread, and hands each result to the main thread's dispatcher. The
// completion:
//   - runs on the main thread, during the dispatcher drain at the start of a frame, exactly once;
//   - never in the frame Get was called in (also for the failures decided at once: offline, bad
//     address, bad time-out), so it may start a new request or drop the handle freely;
//   - never after its handle was destroyed or cancelled, nor after the client was destroyed:
//     keep the handle in the object that wants the answer.
// The time-out bounds the whole request, connection to last byte of the body: when it runs out the
// result is TimedOut, whatever the peer does (including accepting and never answering, or
// trickling bytes). The response is capped: a status and header lines past maxHeaderBytes in all,
// one header line past maxHeaderLineBytes, or a body past maxBodyBytes ends the request as a
// Transfer failure, and no more is read. https verifies the peer's certificate and host name
// against the system's trust store (or the configured CA file); no proxy, no redirects, no
// compressed bodies. Nothing is sent while the Device is offline.
//
// On the virtual clock (`virtualClock`), which runs far faster than the network, a result is seen
// at the virtual time it would have arrived:
//   - an answer that came after R real seconds is delivered in the first frame at least R virtual
//     seconds after the request; a time-out exactly its time-out after the request;
//   - answers from an endpoint marked as part of the run (its own loopback endpoint) count as
//     arriving at once: they are waited for and delivered in the frame after the request, so a
//     loaded machine cannot move them;
//   - so that this holds, while a request is on the network the frame waits until the request has
//     been out, in real time, at least as long as the virtual clock has run since it was made. A
//     silent peer then costs its real time-out even in a headless run.
// Without it, results are delivered in the first frame after they arrived.
//
// Registered with the engine as a system: `engine.GetSystem<platform::HttpClient>()`. Everything
// is main thread only, and the client starts no thread of its own. Destroying the client closes
// every connection. libcurl is in the net module (net_module.hpp), loaded by the first request
// that goes on the network; when it cannot be, that request fails as a Transfer failure that says
// why.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/http_request.hpp"
#include "platform/device/http_result.hpp"
#include "platform/device/http_transport.hpp"
#include "platform/engine/engine_system.hpp"

namespace platform {

class Device;
class Engine;

namespace detail {
struct HttpRequestState;
}  // namespace detail

struct HttpClientOptions {
    // Deliver results at the virtual time they would have arrived (see above).
    bool virtualClock = false;
    // PEM file of the certificate authorities to trust for https; empty: the system's store.
    std::string caCertificateFile;
    // Caps on what one response may make the client keep.
    std::size_t maxBodyBytes = 1024 * 1024;
    std::size_t maxHeaderBytes = 32 * 1024;
    std::size_t maxHeaderLineBytes = 8 * 1024;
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
    // Plain http requests to `name` on port 80 go to an endpoint of the run itself on 127.0.0.1,
    // which `open` starts on the first such request and returns the port of (or throws
    // std::runtime_error, which ends that request as a failed connection and is asked again by
    // the next). Its answers count as part of the run (MarkPartOfRun). Main thread.
    using EndpointOpener = std::function<int()>;
    void AddRunEndpoint(std::string name, EndpointOpener open);
    // Answers from `host`:`port` (after aliases) count as arriving at once on the virtual clock:
    // the endpoint is part of the run itself. Main thread.
    void MarkPartOfRun(std::string host, int port);

    // Runs the transfers until every request started so far has its result (or was cancelled).
    // Returns within the longest outstanding time-out. Without the virtual clock the results are
    // then on the dispatcher; with it, each waits for its virtual arrival time.
    void WaitIdle();
    // Requests still on the network.
    std::size_t Outstanding() const;
    // The most bytes of status, headers and body the client has held for one response.
    std::size_t LargestResponseKept() const { return largestKept_; }

    // No cookies are ever kept; counted so that a caller's "clear the cookies first" can be
    // checked.
    void ClearCookieCache() { ++cookieClears_; }
    int CookieCacheClears() const { return cookieClears_; }

    void BeforeFrame() override;

  private:
    friend struct detail::HttpRequestState;
    struct Transfer;
    using Clock = std::chrono::steady_clock;

    HttpRequest Refuse(HttpFailure failure, std::string error, Completion completion);
    // Called by a request's state when its handle cancels: the transfer ends at once.
    void Drop(detail::HttpRequestState& state);
    // Lets libcurl move every transfer on, without waiting, and collects those that ended.
    void Perform();
    // Waits for network activity for at most `seconds`, then performs.
    void PerformWaiting(double seconds);
    void Finish(Transfer& transfer, HttpTransferEnd end);
    // The transport, made on first use; nullptr with `why` set when the net module is missing.
    HttpTransport* Transport(std::string& why);
    // Hands over the results whose time has come (all of them off the virtual clock).
    void DeliverDue();

    Engine& engine_;
    const Device& device_;
    HttpClientOptions options_;
    struct Alias {
        std::string name;
        std::string host;
        int port;
    };
    std::vector<Alias> aliases_;
    std::vector<std::pair<std::string, int>> partOfRun_;
    struct RunEndpoint {
        std::string name;
        EndpointOpener open;
    };
    std::vector<RunEndpoint> runEndpoints_;  // not opened yet
    std::unique_ptr<HttpTransport> transport_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Results handed to the dispatcher and not yet delivered: a client that goes first cancels
    // them.
    std::vector<std::weak_ptr<detail::HttpRequestState>> posted_;
    std::size_t largestKept_ = 0;
    int cookieClears_ = 0;
};

}  // namespace platform
