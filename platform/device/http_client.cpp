#include "platform/device/http_client.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <curl/curl.h>
#include <openssl/x509.h>

#include "platform/device/device.hpp"
#include "platform/device/http_address.hpp"
#include "platform/device/http_request_state.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/message_text.hpp"

namespace platform {

namespace {

// A waiting frame looks at its transfers at least this often (seconds).
constexpr double kPollSliceSeconds = 0.05;

std::string TimeoutText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

HttpResult Failure(HttpFailure failure, std::string error) {
    HttpResult r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// One request on the network, or finished and waiting for its virtual arrival time.
struct HttpClient::Transfer {
    std::shared_ptr<detail::HttpRequestState> state;
    CURL* easy = nullptr;
    curl_slist* connectTo = nullptr;
    curl_slist* headers = nullptr;
    std::string where;  // "host:port" for messages
    std::string host;
    double timeout = 0.0;
    bool partOfRun = false;

    // What the response made us keep, and the caps on it.
    std::string body;
    std::size_t headerBytes = 0;
    std::size_t maxBody = 0;
    std::size_t maxHeaders = 0;
    std::size_t maxHeaderLine = 0;
    std::string capPassed;  // why a callback ended the request
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Clock::time_point realStart;
    double virtualStart = 0.0;
    std::optional<HttpResult> result;  // once finished
    double deliverAt = 0.0;            // virtual seconds

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(connectTo);
        curl_slist_free_all(headers);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        if (t.body.size() + length > t.maxBody) {
            t.capPassed = "response from " + t.where + " is larger than " +
                          std::to_string(t.maxBody) + " bytes";
            return 0;
        }
        t.body.append(data, length);
        return length;
    }

    static std::size_t OnHeader(char* /*data*/, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t length = size * count;
        if (length > t.maxHeaderLine) {
            t.capPassed = "a response header line from " + t.where + " is longer than " +
                          std::to_string(t.maxHeaderLine) + " bytes";
            return 0;
        }
        if (t.headerBytes + length > t.maxHeaders) {
            t.capPassed = "the response headers from " + t.where + " are larger than " +
                          std::to_string(t.maxHeaders) + " bytes";
            return 0;
        }
        // Only the size is kept: nothing reads the headers.
        t.headerBytes += length;
        return length;
    }

    HttpResult Outcome(CURLcode code) const {
        if (code == CURLE_OK) {
            HttpResult r;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            r.body = body;
            return r;
        }
        if (!capPassed.empty())
            return Failure(HttpFailure::Transfer, capPassed);
        const std::string detail = EscapeForMessage(
            errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code), 160);
        switch (code) {
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
                return Failure(
                    HttpFailure::ConnectionFailed,
                    "connection to " + where + " failed (refused, unreachable or unknown host)");
            case CURLE_OPERATION_TIMEDOUT:
                return Failure(HttpFailure::TimedOut, "request to " + where + " timed out after " +
                                                          TimeoutText(timeout) + " s");
            case CURLE_SSL_CONNECT_ERROR:
                return Failure(HttpFailure::Tls, "TLS error: handshake with " + where + " failed");
            case CURLE_SSL_CACERT_BADFILE:
                return Failure(
                    HttpFailure::Tls,
                    "TLS error: the trusted certificate authorities could not be loaded");
            case CURLE_PEER_FAILED_VERIFICATION: {
                long verify = X509_V_OK;
                curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verify);
                const std::string reason = verify != X509_V_OK
                                               ? X509_verify_cert_error_string(verify)
                                               : "the certificate does not name " + host;
                return Failure(HttpFailure::Tls, "TLS error: certificate verification of " + where +
                                                     " failed: " + reason);
            }
            case CURLE_OUT_OF_MEMORY:
                // libcurl's own bound on one header line that never ends (100 KiB), which comes
                // before the line reaches our callback.
                if (body.empty())
                    return Failure(HttpFailure::Transfer,
                                   "a response header line from " + where + " is longer than " +
                                       std::to_string(maxHeaderLine) + " bytes");
                return Failure(HttpFailure::Transfer, "request to " + where + " failed: " + detail);
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR:
            case CURLE_PARTIAL_FILE:
                return Failure(HttpFailure::Transfer,
                               "connection to " + where + " closed before a full response");
            case CURLE_SEND_ERROR:
                return Failure(HttpFailure::Transfer,
                               "sending the request to " + where + " failed");
            default:
                return Failure(HttpFailure::Transfer, "request to " + where + " failed: " + detail);
        }
    }
};

HttpClient::HttpClient(Engine& engine, const Device& device, HttpClientOptions options)
    : engine_(engine), device_(device), options_(std::move(options)) {
    InitializeCurlOnce();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& transfer : transfers_) {
        transfer->state->cancelled = true;
        transfer->state->completion = nullptr;
        transfer->state->client = nullptr;
        if (transfer->easy && !transfer->result)
            curl_multi_remove_handle(Multi(multi_), transfer->easy);
    }
    for (auto& posted : posted_)
        if (auto state = posted.lock())
            state->cancelled = true;
    transfers_.clear();
    if (multi_)
        curl_multi_cleanup(Multi(multi_));
}

HttpRequest HttpClient::Refuse(HttpFailure failure, std::string error, Completion completion) {
    auto state =
        std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), std::move(completion));
    state->Settle(Failure(failure, std::move(error)));
    posted_.push_back(state);
    return HttpRequest(std::move(state));
}

HttpRequest HttpClient::Get(std::string_view url, double timeoutSeconds, Completion completion) {
    const std::string shown = AddressForLog(url);
    if (!device_.IsOnline())
        return Refuse(HttpFailure::Offline,
                      "offline: the network is not reachable, \"" + shown + "\" was not requested",
                      std::move(completion));
    std::string why;
    auto address = HttpAddress::Parse(url, &why);
    if (!address)
        return Refuse(HttpFailure::BadAddress, "bad address \"" + shown + "\": it " + why,
                      std::move(completion));
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0)
        return Refuse(HttpFailure::BadTimeout,
                      "bad time-out for \"" + shown + "\": " + TimeoutText(timeoutSeconds) +
                          " s (it must be a positive number of seconds)",
                      std::move(completion));

    auto transfer = std::make_unique<Transfer>();
    transfer->host = address->host;
    transfer->timeout = timeoutSeconds;
    transfer->maxBody = options_.maxBodyBytes;
    transfer->maxHeaders = options_.maxHeaderBytes;
    transfer->maxHeaderLine = options_.maxHeaderLineBytes;
    transfer->where = address->Authority();
    if (!address->secure && address->port == 80) {
        for (const auto& alias : aliases_) {
            if (alias.name == address->host) {
                const std::string route =
                    alias.name + ":80:" + alias.host + ":" + std::to_string(alias.port);
                transfer->connectTo = curl_slist_append(nullptr, route.c_str());
                transfer->where = alias.host + ":" + std::to_string(alias.port);
                address->host = alias.host;
                address->port = alias.port;
                break;
            }
        }
    }
    transfer->partOfRun =
        std::find(partOfRun_.begin(), partOfRun_.end(),
                  std::pair<std::string, int>(address->host, address->port)) != partOfRun_.end();
    transfer->state =
        std::make_shared<detail::HttpRequestState>(engine_.Dispatcher(), std::move(completion));

    CURL* easy = curl_easy_init();
    if (!easy || !multi_)
        return Refuse(HttpFailure::Transfer, "could not start the request to \"" + shown + "\"",
                      std::move(transfer->state->completion));
    transfer->easy = easy;
    const long timeoutMs = static_cast<long>(std::ceil(std::min(timeoutSeconds, 86400.0) * 1000));
    curl_easy_setopt(easy, CURLOPT_URL, std::string(url).c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    // The environment's proxy settings are not ours to follow.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caCertificateFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caCertificateFile.c_str());
    transfer->headers = curl_slist_append(nullptr, "Accept: */*");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (transfer->connectTo)
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer->connectTo);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    transfer->realStart = Clock::now();
    transfer->virtualStart = engine_.GetTime().realTime;
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK)
        return Refuse(HttpFailure::Transfer, "could not start the request to \"" + shown + "\"",
                      std::move(transfer->state->completion));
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

void HttpClient::Drop(detail::HttpRequestState& state) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->state.get() == &state; });
    if (it == transfers_.end())
        return;
    if ((*it)->easy && !(*it)->result)
        curl_multi_remove_handle(Multi(multi_), (*it)->easy);
    transfers_.erase(it);
}

void HttpClient::Perform() {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer)
            Finish(*transfer, message->data.result);
    }
}

void HttpClient::PerformWaiting(double seconds) {
    const int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 1000.0));
    curl_multi_poll(Multi(multi_), nullptr, 0, ms, nullptr);
    Perform();
}

void HttpClient::Finish(Transfer& transfer, int code) {
    const double took = std::chrono::duration<double>(Clock::now() - transfer.realStart).count();
    HttpResult result = transfer.Outcome(static_cast<CURLcode>(code));
    largestKept_ = std::max(largestKept_, transfer.body.size() + transfer.headerBytes);
    curl_multi_remove_handle(Multi(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
    transfer.body.clear();
    transfer.body.shrink_to_fit();
    if (result.failure == HttpFailure::TimedOut)
        transfer.deliverAt = transfer.virtualStart + transfer.timeout;
    else
        transfer.deliverAt = transfer.virtualStart + (transfer.partOfRun ? 0.0 : took);
    transfer.result = std::move(result);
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
        t->state->Settle(std::move(*t->result));
        posted_.push_back(t->state);
        return true;
    });
}

void HttpClient::WaitIdle() {
    while (
        std::any_of(transfers_.begin(), transfers_.end(), [](const auto& t) { return !t->result; }))
        PerformWaiting(kPollSliceSeconds);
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
                if (t->partOfRun || ran + kTimeEpsilon >= t->timeout)
                    need = kPollSliceSeconds;  // until it ends; its time-out bounds that
                else if (out < ran)
                    need = ran - out;
                if (need >= 0.0)
                    wait = wait < 0.0 ? need : std::min(wait, need);
            }
            if (wait < 0.0)
                break;
            PerformWaiting(wait);
        }
    }
    DeliverDue();
}

}  // namespace platform
