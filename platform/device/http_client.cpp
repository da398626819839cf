/*
 * Runs each GET on two threads: a worker that does the blocking transfer, and a watchdog that
 * holds the deadline and stops the worker on time-out or cancel. They meet in one shared request
 * state, where `mutex` guards the outcome and `clientMutex` guards the pointer to the library's
 * client. Get checks connectivity, address and time-out before it starts a thread, and what it
 * refuses is settled through the same kind of state. Started threads stay in `flights_` until Reap
 * or the destructor joins them.
 */
#include "platform/device/http_client.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include <httplib.h>
#include <openssl/x509.h>
#include <pthread.h>
#include <signal.h>

#include "platform/device/device.hpp"
#include "platform/device/http_address.hpp"
#include "platform/device/http_request_state.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// The library's own time-outs are set this much past the deadline, so that the watchdog, which
// keeps the deadline exactly, is always the one that ends a silent transfer.
constexpr double kLibraryTimeoutGraceSeconds = 1.0;
// How often a watchdog repeats its stop while the worker has not yet noticed it.
constexpr auto kStopRepeat = std::chrono::milliseconds(5);

struct Seconds {
    time_t sec;
    time_t usec;
};

// Splits into whole seconds and microseconds, the form the library's setters take: 8.5 becomes {8,
// 500000}.
Seconds Split(double seconds) {
    const double whole = std::floor(seconds);
    return {static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6)};
}

std::string TimeoutText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

// A write to a connection the peer (or our own stop) has shut down raises SIGPIPE, which would end
// the process; blocked in the request's threads, the write fails with an error instead.
void BlockBrokenPipeSignal() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    // The mask belongs to the calling thread, so worker and watchdog each set it first, and the
    // main thread keeps its own.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

HttpResult Failure(HttpFailure failure, std::string error) {
    HttpResult r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

HttpResult Classify(const httplib::Result& res, httplib::ClientImpl& client,
                    const HttpAddress& address, bool bodyTooLarge, std::size_t maxBody,
                    std::string body) {
    const std::string where = address.Authority();
    // A completed exchange counts as a result whatever its status: a 404 is returned with its
    // status and body, not as a failure.
    if (res.error() == httplib::Error::Success && res) {
        HttpResult r;
        r.status = res->status;
        r.body = std::move(body);
        return r;
    }
    switch (res.error()) {
        case httplib::Error::Connection:
            return Failure(
                HttpFailure::ConnectionFailed,
                "connection to " + where + " failed (refused, unreachable or unknown host)");
        case httplib::Error::ConnectionTimeout:
            return Failure(HttpFailure::TimedOut, "connection to " + where + " timed out");
        case httplib::Error::SSLConnection:
            return Failure(HttpFailure::Tls, "TLS error: handshake with " + where + " failed");
        case httplib::Error::SSLLoadingCerts:
            return Failure(HttpFailure::Tls,
                           "TLS error: the trusted certificate authorities could not be loaded");
        case httplib::Error::SSLServerVerification: {
            std::string reason = "the certificate does not name " + address.host;
            if (address.secure) {
                // The cast relies on RunTransfer, which creates an SSLClient exactly when the
                // address is secure. If OpenSSL accepted the certificate chain, the code is
                // X509_V_OK and the host name mismatch remains as the reason.
                const long code =
                    static_cast<httplib::SSLClient&>(client).get_openssl_verify_result();
                if (code != X509_V_OK)
                    reason = X509_verify_cert_error_string(code);
            }
            return Failure(HttpFailure::Tls, "TLS error: certificate verification of " + where +
                                                 " failed: " + reason);
        }
        // The library reports Canceled when the body receiver returns false, which it does for two
        // reasons; the flag tells an oversized body from a requested stop.
        case httplib::Error::Canceled:
            if (bodyTooLarge)
                return Failure(HttpFailure::Transfer, "response from " + where +
                                                          " is larger than " +
                                                          std::to_string(maxBody) + " bytes");
            return Failure(HttpFailure::Transfer, "request to " + where + " was stopped");
        case httplib::Error::Read:
            return Failure(HttpFailure::Transfer,
                           "connection to " + where + " closed before a full response");
        case httplib::Error::Write:
            return Failure(HttpFailure::Transfer, "sending the request to " + where + " failed");
        default:
            return Failure(HttpFailure::Transfer,
                           "request to " + where + " failed: " + httplib::to_string(res.error()));
    }
}

// The worker: runs the blocking GET and settles the request with what it got.
void RunTransfer(const std::shared_ptr<detail::HttpRequestState>& state, const HttpAddress& address,
                 double timeoutSeconds, const HttpClientOptions& options) {
    std::unique_ptr<httplib::ClientImpl> client;
    if (address.secure) {
        auto ssl = std::make_unique<httplib::SSLClient>(address.host, address.port);
        ssl->enable_server_certificate_verification(true);
        if (!options.caCertificateFile.empty())
            ssl->set_ca_cert_path(options.caCertificateFile);
        client = std::move(ssl);
    } else {
        client = std::make_unique<httplib::ClientImpl>(address.host, address.port);
    }
    // These limits apply to single connect, read and write waits, so a peer that trickles bytes
    // may never reach them; the bound on the whole request is the watchdog's. A time-out of 7
    // gives 8 s here.
    const auto limit = Split(timeoutSeconds + kLibraryTimeoutGraceSeconds);
    client->set_connection_timeout(limit.sec, limit.usec);
    client->set_read_timeout(limit.sec, limit.usec);
    client->set_write_timeout(limit.sec, limit.usec);
    client->set_keep_alive(false);
    // A redirect is returned as it came, with its 3xx status, because its target would not have
    // passed the checks in HttpAddress::Parse.
    client->set_follow_location(false);
    // The address was checked and is sent exactly as given.
    client->set_url_encode(false);

    {
        // A request already settled, for instance one that timed out while the client was being
        // set up, ends here without opening a connection.
        std::lock_guard lock(state->mutex);
        if (state->settled)
            return;
    }
    // Published for the watchdog's stop, and withdrawn before the client is destroyed, also when
    // the transfer throws.
    struct Publication {
        detail::HttpRequestState& state;
        Publication(detail::HttpRequestState& s, httplib::ClientImpl* client) : state(s) {
            std::lock_guard lock(state.clientMutex);
            state.client = client;
        }
        // Runs before `client` is freed because `publication` is declared after it. Taking the
        // mutex also waits for a stop() the watchdog is in the middle of, so that call cannot hit
        // a destroyed client.
        ~Publication() {
            std::lock_guard lock(state.clientMutex);
            state.client = nullptr;
        }
        Publication(const Publication&) = delete;
        Publication& operator=(const Publication&) = delete;
    } publication(*state, client.get());

    std::string body;
    bool tooLarge = false;
    const httplib::Headers headers{{"Accept", "*/*"}};
    auto res = client->Get(address.target, headers, [&](const char* data, std::size_t length) {
        // Checked for each chunk, so a stop also takes effect while data keeps arriving.
        if (state->stopRequested)
            return false;
        // Tested before appending, so the body never grows past the limit, and a body of exactly
        // the limit passes. With 1048576 allowed and 1048000 held, a chunk of 576 fits and one of
        // 577 fails.
        if (body.size() + length > options.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });

    HttpResult result =
        Classify(res, *client, address, tooLarge, options.maxBodyBytes, std::move(body));
    // Declared last and so released first: `mutex` is free again before Publication takes
    // `clientMutex`, and this function does not hold both at once. Watch keeps to the same rule.
    std::lock_guard lock(state->mutex);
    state->SettleLocked(std::move(result));
}

// The watchdog: keeps the deadline, and stops the worker's transfer on time-out or cancel.
void Watch(const std::shared_ptr<detail::HttpRequestState>& state, Clock::time_point deadline,
           const std::string& what) {
    std::unique_lock lock(state->mutex);
    // False only when the deadline passed with the worker still running and no cancel; that is the
    // one case settled as TimedOut below.
    const bool ended = state->wake.wait_until(
        lock, deadline, [&] { return state->workerDone || state->cancelled; });
    if (ended && state->workerDone)
        return;
    if (!ended)
        state->SettleLocked(Failure(HttpFailure::TimedOut, what));
    state->stopRequested = true;
    // A stop that comes before the library has its socket does nothing, so repeat it until the
    // worker is out.
    while (!state->workerDone) {
        // Released while stopping, because the worker needs this mutex to settle its result and
        // set workerDone.
        lock.unlock();
        {
            std::lock_guard clientLock(state->clientMutex);
            if (state->client)
                state->client->stop();
        }
        lock.lock();
        // Wakes as soon as the worker reports itself done; otherwise the loop sends another stop
        // after the interval.
        state->wake.wait_for(lock, kStopRepeat, [&] { return state->workerDone; });
    }
}

}  // namespace

HttpClient::HttpClient(Engine& engine, const Device& device, HttpClientOptions options)
    : engine_(engine),
      device_(device),
      options_(std::move(options)),
      tracker_(std::make_shared<detail::HttpTracker>()) {}

HttpClient::~HttpClient() {
    // Cancels every request before joining the first thread, so that the transfers wind down
    // together and the waits do not add up.
    for (auto& flight : flights_)
        flight.state->Cancel();
    for (auto& flight : flights_) {
        if (flight.worker.joinable())
            flight.worker.join();
        if (flight.watchdog.joinable())
            flight.watchdog.join();
    }
}

// Builds a state that has no threads and settles it at once, so a refusal reaches the completion
// through the dispatcher like a transfer's result.
HttpRequest HttpClient::Refuse(HttpFailure failure, std::string error, Completion completion) {
    auto state = std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), tracker_,
                                                            std::move(completion));
    std::lock_guard lock(state->mutex);
    state->SettleLocked(Failure(failure, std::move(error)));
    return HttpRequest(std::move(state));
}

HttpRequest HttpClient::Get(std::string_view url, double timeoutSeconds, Completion completion) {
    Reap();
    const std::string shown = AddressForLog(url);
    // Comes before parsing, so while offline even a malformed address is reported as Offline.
    if (!device_.IsOnline())
        return Refuse(HttpFailure::Offline,
                      "offline: the network is not reachable, \"" + shown + "\" was not requested",
                      std::move(completion));
    std::string why;
    auto address = HttpAddress::Parse(url, &why);
    // Compares the parsed host exactly, including letter case, and also matches a port 80 written
    // out in the URL. The loop stops at the first match, so an alias is not resolved through
    // another alias.
    if (address && !address->secure && address->port == 80) {
        for (const auto& alias : aliases_) {
            if (alias.name == address->host) {
                address->host = alias.host;
                address->port = alias.port;
                break;
            }
        }
    }
    if (!address)
        return Refuse(HttpFailure::BadAddress, "bad address \"" + shown + "\": it " + why,
                      std::move(completion));
    // NaN would pass the comparison with zero, and infinity cannot be converted to a clock
    // duration, so both need the isfinite test.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0)
        return Refuse(HttpFailure::BadTimeout,
                      "bad time-out for \"" + shown + "\": " + TimeoutText(timeoutSeconds) +
                          " s (it must be a positive number of seconds)",
                      std::move(completion));

    auto state = std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), tracker_,
                                                            std::move(completion));
    // The deadline is fixed before the threads start, so the time spent starting them counts
    // against the request.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    const std::string timedOut = "request to " + address->Authority() + " timed out after " +
                                 TimeoutText(timeoutSeconds) + " s";

    Flight flight;
    flight.state = state;
    try {
        // Address and options are copied into the thread, so the worker does not read members of
        // the client that the main thread may change.
        flight.worker =
            std::thread([state, address = *address, timeoutSeconds, options = options_] {
                BlockBrokenPipeSignal();
                try {
                    RunTransfer(state, address, timeoutSeconds, options);
                } catch (const std::exception& e) {
                    // An exception that left the thread function would end the process, so it
                    // becomes a Transfer failure.
                    std::lock_guard lock(state->mutex);
                    state->SettleLocked(
                        Failure(HttpFailure::Transfer, std::string("request failed: ") + e.what()));
                }
                {
                    // Set under the mutex so that the watchdog cannot test the flag, miss the
                    // notification and then go to sleep.
                    std::lock_guard lock(state->mutex);
                    state->workerDone = true;
                }
                state->wake.notify_all();
                // Counted as the thread's last step, after its work on the state, so that a join
                // made after seeing the count is short.
                ++state->threadsExited;
            });
        flight.watchdog = std::thread([state, deadline, timedOut] {
            BlockBrokenPipeSignal();
            Watch(state, deadline, timedOut);
            ++state->threadsExited;
        });
    } catch (const std::system_error& e) {
        // The worker may have started without its watchdog: stop it like a cancel would.
        {
            std::lock_guard lock(state->mutex);
            state->SettleLocked(Failure(HttpFailure::Transfer,
                                        std::string("could not start the request: ") + e.what()));
            state->stopRequested = true;
        }
        // This flight never enters `flights_`, so nothing else would join the worker, and
        // destroying a joinable std::thread terminates the process.
        if (flight.worker.joinable())
            flight.worker.join();
        return HttpRequest(std::move(state));
    }
    flights_.push_back(std::move(flight));
    return HttpRequest(std::move(state));
}

void HttpClient::AddHostAlias(std::string name, std::string host, int port) {
    // Adding a known name again replaces its target, which keeps names unique in the list.
    for (auto& alias : aliases_) {
        if (alias.name == name) {
            alias.host = std::move(host);
            alias.port = port;
            return;
        }
    }
    aliases_.push_back({std::move(name), std::move(host), port});
}

void HttpClient::WaitIdle() {
    tracker_->WaitIdle();
    // A settled request may still have threads on their way out; those stay in `flights_` for a
    // later Reap.
    Reap();
}

std::size_t HttpClient::Outstanding() const {
    return tracker_->Unsettled();
}

void HttpClient::BeforeFrame() {
    if (options_.waitEachFrame)
        WaitIdle();
    else
        Reap();
}

void HttpClient::Reap() {
    std::erase_if(flights_, [](Flight& flight) {
        // Two exits mean both worker and watchdog are at their end. Other flights are left alone,
        // so this does not wait for a transfer.
        if (flight.state->threadsExited.load() < 2)
            return false;
        // Both threads must be joined before true is returned, because erase_if then destroys the
        // flight and its thread objects.
        flight.worker.join();
        flight.watchdog.join();
        return true;
    });
}

}  // namespace platform
