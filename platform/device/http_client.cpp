/*
 * Checks and routes each GET, gives it to the transport and brings its result back at the right
 * moment of the engine's clock. Get either refuses, which posts a failure without going on the
 * network, or adds a Transfer, which stays in transfers_ until its result is handed over or its
 * handle cancels. Every frame, BeforeFrame moves the transport on, Finish stamps what ended with
 * an arrival time, and DeliverDue settles what is due. Settling only posts to the dispatcher, so
 * posted_ keeps weak references through which the destructor can still cancel.
 */
#include "platform/device/http_client.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "platform/device/device.hpp"
#include "platform/device/http_address.hpp"
#include "platform/device/http_request_state.hpp"
#include "platform/device/net_module.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/message_text.hpp"
#include "platform/engine/program_module.hpp"

namespace platform {

namespace {

// A waiting frame looks at its transfers at least this often (seconds).
constexpr double kPollSliceSeconds = 0.05;

}  // namespace

// One request on the network, or finished and waiting for its virtual arrival time.
struct HttpClient::Transfer {
    std::shared_ptr<detail::HttpRequestState> state;
    std::uint64_t id = 0;  // the transport's, while on the network
    double timeout = 0.0;
    bool partOfRun = false;
    // Read together with virtualStart, so that BeforeFrame can compare how far each clock has run
    // since the request.
    Clock::time_point realStart;
    double virtualStart = 0.0;
    std::optional<HttpResult> result;  // once finished
    double deliverAt = 0.0;            // virtual seconds
};

HttpClient::HttpClient(Engine& engine, const Device& device, HttpClientOptions options)
    : engine_(engine), device_(device), options_(std::move(options)) {}

HttpClient::~HttpClient() {
    for (auto& transfer : transfers_) {
        // Set before the completion is released: if its captures own this request's handle, the
        // handle's Cancel then returns at once instead of calling Drop during this loop.
        transfer->state->cancelled = true;
        transfer->state->completion = nullptr;
        transfer->state->client = nullptr;
        if (transfer->id != 0 && !transfer->result)
            transport_->Cancel(transfer->id);
    }
    // The dispatcher's queued work owns these states and may run after the client is gone; the
    // flag makes Deliver return without calling the completion.
    for (auto& posted : posted_)
        if (auto state = posted.lock())
            state->cancelled = true;
    transfers_.clear();
}

// A failed load leaves transport_ empty, so the next request tries the module again.
HttpTransport* HttpClient::Transport(std::string& why) {
    if (!transport_) {
        try {
            transport_ = LoadNetModule().makeTransport();
        } catch (const ModuleError& e) {
            why = e.what();
        }
    }
    return transport_.get();
}

// The state gets no client pointer, since there is no transfer for a cancel to drop. The failure
// takes the same way through the dispatcher as a real answer, so the completion does not run
// inside Get.
HttpRequest HttpClient::Refuse(HttpFailure failure, std::string error, Completion completion) {
    auto state =
        std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), std::move(completion));
    state->Settle(HttpResult::Failed(failure, std::move(error)));
    posted_.push_back(state);
    return HttpRequest(std::move(state));
}

HttpRequest HttpClient::Get(std::string_view url, double timeoutSeconds, Completion completion) {
    // Messages use this form because the raw address may hold credentials or control characters.
    const std::string shown = AddressForLog(url);
    // Checked first, so a malformed address also reports Offline while the device is offline.
    if (!device_.IsOnline())
        return Refuse(HttpFailure::Offline,
                      "offline: the network is not reachable, \"" + shown + "\" was not requested",
                      std::move(completion));
    std::string why;
    auto address = HttpAddress::Parse(url, &why);
    if (!address)
        return Refuse(HttpFailure::BadAddress, "bad address \"" + shown + "\": it " + why,
                      std::move(completion));
    // The isfinite test is needed for NaN, which would pass the comparison with zero.
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0)
        return Refuse(HttpFailure::BadTimeout,
                      "bad time-out for \"" + shown + "\": " + HttpTimeoutText(timeoutSeconds) +
                          " s (it must be a positive number of seconds)",
                      std::move(completion));

    HttpTransferSettings settings;
    settings.url = std::string(url);
    settings.host = address->host;
    settings.timeoutSeconds = timeoutSeconds;
    // Rounded up so that a tiny time-out does not become 0: 0.0004 s gives 1 ms. The cap of 86400
    // s gives 86400000 ms, which fits a 32-bit long.
    settings.timeoutMs = static_cast<long>(std::ceil(std::min(timeoutSeconds, 86400.0) * 1000));
    settings.caCertificateFile = options_.caCertificateFile;
    settings.maxBodyBytes = options_.maxBodyBytes;
    settings.maxHeaderBytes = options_.maxHeaderBytes;
    settings.maxHeaderLineBytes = options_.maxHeaderLineBytes;
    settings.where = address->Authority();
    // Only plain http on port 80 is rerouted by name; https and other ports keep their own
    // destination.
    if (!address->secure && address->port == 80) {
        auto endpoint = std::find_if(runEndpoints_.begin(), runEndpoints_.end(),
                                     [&](const RunEndpoint& e) { return e.name == address->host; });
        if (endpoint != runEndpoints_.end()) {
            try {
                // The first request for the name opens the endpoint, then turns it into an
                // ordinary alias that later requests find below. The entry is erased last: its
                // name is still read here, and if open throws it stays for the next request.
                const int port = endpoint->open();
                AddHostAlias(endpoint->name, "127.0.0.1", port);
                MarkPartOfRun("127.0.0.1", port);
                runEndpoints_.erase(endpoint);
            } catch (const std::runtime_error& e) {
                return Refuse(HttpFailure::ConnectionFailed,
                              "connection to " + settings.where + " failed (" +
                                  EscapeForMessage(e.what(), 160) + ")",
                              std::move(completion));
            }
        }
        for (const auto& alias : aliases_) {
            if (alias.name == address->host) {
                settings.connectTo =
                    alias.name + ":80:" + alias.host + ":" + std::to_string(alias.port);
                settings.where = alias.host + ":" + std::to_string(alias.port);
                address->host = alias.host;
                address->port = alias.port;
                break;
            }
        }
    }
    why.clear();
    HttpTransport* transport = Transport(why);
    if (!transport)
        return Refuse(HttpFailure::Transfer,
                      "could not start the request to \"" + shown + "\": " + why,
                      std::move(completion));

    auto transfer = std::make_unique<Transfer>();
    transfer->timeout = timeoutSeconds;
    transfer->partOfRun =
        std::find(partOfRun_.begin(), partOfRun_.end(),
                  std::pair<std::string, int>(address->host, address->port)) != partOfRun_.end();
    transfer->state =
        std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), std::move(completion));
    transfer->realStart = Clock::now();
    transfer->virtualStart = engine_.GetTime().realTime;
    transfer->id = transport->Start(settings);
    // The completion has already moved into the transfer's state, so it is taken back from there
    // for the refusal.
    if (transfer->id == 0)
        return Refuse(HttpFailure::Transfer, "could not start the request to \"" + shown + "\"",
                      std::move(transfer->state->completion));
    // From here a cancel reaches Drop, which searches transfers_. The Perform below may already
    // finish the transfer, but it only stores the result; DeliverDue hands it over.
    transfer->state->client = this;
    HttpRequest request(transfer->state);
    transfers_.push_back(std::move(transfer));
    // Connecting starts now, not at the next frame.
    Perform();
    return request;
}

void HttpClient::AddHostAlias(std::string name, std::string host, int port) {
    for (auto& alias : aliases_) {
        if (alias.name == name) {
            alias.host = std::move(host);
            alias.port = port;
            return;
        }
    }
    aliases_.push_back({std::move(name), std::move(host), port});
}

void HttpClient::MarkPartOfRun(std::string host, int port) {
    partOfRun_.emplace_back(std::move(host), port);
}

void HttpClient::AddRunEndpoint(std::string name, EndpointOpener open) {
    runEndpoints_.push_back({std::move(name), std::move(open)});
}

// The cancelling handle still owns the state, so erasing the transfer does not destroy it. A
// finished transfer waiting for its arrival time is only erased, as the transport no longer has
// it.
void HttpClient::Drop(detail::HttpRequestState& state) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->state.get() == &state; });
    if (it == transfers_.end())
        return;
    if ((*it)->id != 0 && !(*it)->result)
        transport_->Cancel((*it)->id);
    transfers_.erase(it);
}

void HttpClient::Perform() {
    if (!transport_)
        return;
    for (HttpTransferEnd& end : transport_->Perform()) {
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [&](const auto& t) { return !t->result && t->id == end.id; });
        if (it != transfers_.end())
            Finish(**it, std::move(end));
    }
}

void HttpClient::PerformWaiting(double seconds) {
    if (!transport_)
        return;
    // At least 1 ms, so that callers' loops do not spin, and at most one second: 0.0002 s waits 1
    // ms, 3 s waits 1000 ms.
    const int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 1000.0));
    transport_->Wait(ms);
    Perform();
}

// With a start at virtual 10 and a time-out of 7, an answer after 0.4 real seconds is due at 10.4,
// one from the run's own endpoint at 10, and a time-out at exactly 17, however long it really
// took.
void HttpClient::Finish(Transfer& transfer, HttpTransferEnd end) {
    const double took = std::chrono::duration<double>(Clock::now() - transfer.realStart).count();
    largestKept_ = std::max(largestKept_, end.kept);
    transfer.id = 0;
    if (end.result.failure == HttpFailure::TimedOut)
        transfer.deliverAt = transfer.virtualStart + transfer.timeout;
    else
        transfer.deliverAt = transfer.virtualStart + (transfer.partOfRun ? 0.0 : took);
    transfer.result = std::move(end.result);
}

void HttpClient::DeliverDue() {
    const double now = engine_.GetTime().realTime;
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) {
        if (!t->result)
            return false;
        if (options_.virtualClock) {
            // Never in the frame of the request itself, even for an answer "at once".
            const bool due = t->partOfRun
                                 ? now > t->virtualStart
                                 : now + kTimeEpsilon >= t->deliverAt && now > t->virtualStart;
            if (!due)
                return false;
        }
        // Settle posts and does not call the completion here, so no caller's code can change
        // transfers_ during the erase.
        t->state->Settle(std::move(*t->result));
        posted_.push_back(t->state);
        return true;
    });
}

void HttpClient::WaitIdle() {
    while (
        std::any_of(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->result; }))
        PerformWaiting(kPollSliceSeconds);
    // On the virtual clock the results stay in transfers_ until BeforeFrame finds them due.
    if (!options_.virtualClock)
        DeliverDue();
}

std::size_t HttpClient::Outstanding() const {
    return static_cast<std::size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                                  [](const auto& t) { return !t->result; }));
}

void HttpClient::BeforeFrame() {
    std::erase_if(posted_, [](const auto& posted) {
        const auto state = posted.lock();
        return !state || state->done || state->cancelled;
    });
    Perform();
    if (options_.virtualClock) {
        // Hold the frame while a request on the network has been out for less real time than
        // the virtual clock has run since it was made.
        for (;;) {
            const double now = engine_.GetTime().realTime;
            const auto wall = Clock::now();
            double wait = -1.0;
            for (const auto& t : transfers_) {
                if (t->result)
                    continue;
                const double ran = now - t->virtualStart;
                const double out = std::chrono::duration<double>(wall - t->realStart).count();
                double need = -1.0;
                // These must have ended before the frame goes on, because their results are due by
                // virtual time alone.
                if (t->partOfRun || ran + kTimeEpsilon >= t->timeout)
                    need = kPollSliceSeconds;  // until it ends; its time-out bounds that
                else if (out < ran)
                    need = ran - out;
                // The shortest need wins, so no transfer is looked at too late; a negative wait
                // means nothing holds the frame.
                if (need >= 0.0)
                    wait = wait < 0.0 ? need : std::min(wait, need);
            }
            if (wait < 0.0)
                break;
            PerformWaiting(wait);
        }
    }
    // After the hold, so that results which arrived during it can still go out in this frame.
    DeliverDue();
}

}  // namespace platform
