/*
 * Runs HTTP requests as libcurl easy handles on one multi handle, so several can be in flight
 * without a thread each. Start builds a Transfer that owns the handle, its lists and the response,
 * and gives libcurl raw pointers into it. Bytes move inside Perform, where libcurl calls OnBody
 * and OnHeader to collect and cap the response; Wait merely sleeps until there may be work.
 * Outcome turns a finished transfer into an HttpResult, and Cancel then drops it, as it does for
 * one abandoned early.
 */
#include "platform/net/curl_transport.hpp"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include <curl/curl.h>
#include <openssl/x509.h>

#include "platform/engine/message_text.hpp"

namespace platform {

namespace {

// The global setup must be complete before other libcurl calls, so a transport constructed on a
// second thread meanwhile waits here for the first.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// One request on the network.
struct CurlTransport::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    // Both lists are owned here, because libcurl keeps a pointer to a list and does not copy it.
    curl_slist* connectTo = nullptr;
    curl_slist* headers = nullptr;
    std::string where;  // "host:port" for messages
    std::string host;
    // Used for the wording of the timeout message only; the limit itself is set from timeoutMs in
    // Start.
    double timeout = 0.0;

    // What the response made us keep, and the caps on it.
    std::string body;
    std::size_t headerBytes = 0;
    std::size_t maxBody = 0;
    std::size_t maxHeaders = 0;
    std::size_t maxHeaderLine = 0;
    std::string capPassed;  // why a callback ended the request
    // libcurl writes here while the request runs, so the buffer has to live as long as the handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // A copy would free the handle and lists twice, and libcurl's pointers would still lead to the
    // first object.
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // The handle goes first because it still refers to the lists. Freeing a null list does
    // nothing, so a half-built Transfer is cleaned up here as well.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(connectTo);
        curl_slist_free_all(headers);
    }

    // Called with each piece of the body as it arrives. Returning a number other than the length
    // makes libcurl abort the request. With maxBody 1000 and 900 bytes held, a piece of 100 is
    // taken, while a piece of 200 is refused whole.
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

    // libcurl passes one complete header line per call, line ending included. The status line and
    // the closing blank line come through here too and count towards the total.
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

    // Any response that arrived in full is a success here, whatever its status: a 404 gives
    // CURLE_OK with status 404.
    HttpResult Outcome(CURLcode code) const {
        if (code == CURLE_OK) {
            HttpResult r;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = static_cast<int>(status);
            // Copied rather than moved, since Perform still reads the body's size afterwards.
            r.body = body;
            return r;
        }
        // Tested before the code, because an abort from a callback reaches us as a general write
        // error that doesn't say which cap was passed.
        if (!capPassed.empty())
            return HttpResult::Failed(HttpFailure::Transfer, capPassed);
        const std::string detail = EscapeForMessage(
            errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code), 160);
        switch (code) {
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
                return HttpResult::Failed(
                    HttpFailure::ConnectionFailed,
                    "connection to " + where + " failed (refused, unreachable or unknown host)");
            case CURLE_OPERATION_TIMEDOUT:
                return HttpResult::Failed(
                    HttpFailure::TimedOut,
                    "request to " + where + " timed out after " + HttpTimeoutText(timeout) + " s");
            case CURLE_SSL_CONNECT_ERROR:
                return HttpResult::Failed(HttpFailure::Tls,
                                          "TLS error: handshake with " + where + " failed");
            case CURLE_SSL_CACERT_BADFILE:
                return HttpResult::Failed(
                    HttpFailure::Tls,
                    "TLS error: the trusted certificate authorities could not be loaded");
            case CURLE_PEER_FAILED_VERIFICATION: {
                long verify = X509_V_OK;
                curl_easy_getinfo(easy, CURLINFO_SSL_VERIFYRESULT, &verify);
                // OpenSSL's result covers the certificate chain. If the chain passed and the peer
                // was still rejected, the host name is given as the reason.
                const std::string reason = verify != X509_V_OK
                                               ? X509_verify_cert_error_string(verify)
                                               : "the certificate does not name " + host;
                return HttpResult::Failed(
                    HttpFailure::Tls,
                    "TLS error: certificate verification of " + where + " failed: " + reason);
            }
            case CURLE_OUT_OF_MEMORY:
                // libcurl's own bound on one header line that never ends (100 KiB), which comes
                // before the line reaches our callback.
                if (body.empty())
                    return HttpResult::Failed(HttpFailure::Transfer,
                                              "a response header line from " + where +
                                                  " is longer than " +
                                                  std::to_string(maxHeaderLine) + " bytes");
                return HttpResult::Failed(HttpFailure::Transfer,
                                          "request to " + where + " failed: " + detail);
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR:
            case CURLE_PARTIAL_FILE:
                return HttpResult::Failed(
                    HttpFailure::Transfer,
                    "connection to " + where + " closed before a full response");
            case CURLE_SEND_ERROR:
                return HttpResult::Failed(HttpFailure::Transfer,
                                          "sending the request to " + where + " failed");
            default:
                return HttpResult::Failed(HttpFailure::Transfer,
                                          "request to " + where + " failed: " + detail);
        }
    }
};

CurlTransport::CurlTransport() {
    InitializeCurlOnce();
    multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    // Handles have to leave the multi handle before they are cleaned up, and the multi handle
    // itself goes last.
    for (auto& transfer : transfers_)
        if (transfer->easy)
            curl_multi_remove_handle(Multi(multi_), transfer->easy);
    transfers_.clear();
    if (multi_)
        curl_multi_cleanup(Multi(multi_));
}

// Returns 0 when the request could not be started. On those early returns the unique_ptr frees
// whatever was built so far.
std::uint64_t CurlTransport::Start(const HttpTransferSettings& settings) {
    if (!multi_)
        return 0;
    auto transfer = std::make_unique<Transfer>();
    transfer->where = settings.where;
    transfer->host = settings.host;
    transfer->timeout = settings.timeoutSeconds;
    transfer->maxBody = settings.maxBodyBytes;
    transfer->maxHeaders = settings.maxHeaderBytes;
    transfer->maxHeaderLine = settings.maxHeaderLineBytes;
    if (!settings.connectTo.empty())
        transfer->connectTo = curl_slist_append(nullptr, settings.connectTo.c_str());

    CURL* easy = curl_easy_init();
    if (!easy)
        return 0;
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, settings.url.c_str());
    // A URL with another scheme, such as file, is refused by libcurl.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // This limit covers the whole request, connecting included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings.timeoutMs);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A redirect is handed back as an ordinary response with its 3xx status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Together with the next option, this gives each request a connection of its own, closed when
    // it ends.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    // The environment's proxy settings are not ours to follow.
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host in the URL.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caCertificateFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caCertificateFile.c_str());
    transfer->headers = curl_slist_append(nullptr, "Accept: */*");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (transfer->connectTo)
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer->connectTo);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // Lets Perform get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK)
        return 0;
    // Incremented before use, so the first id is 1 and 0 stays free to mean failure.
    transfer->id = ++lastId_;
    const std::uint64_t id = transfer->id;
    // Moving the pointer leaves the Transfer at the same address, so what libcurl was given above
    // stays valid.
    transfers_.push_back(std::move(transfer));
    return id;
}

// An id that is unknown or has already ended is ignored. The handle is detached first because
// erasing the entry destroys it.
void CurlTransport::Cancel(std::uint64_t id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [&](const auto& t) { return t->id == id; });
    if (it == transfers_.end())
        return;
    curl_multi_remove_handle(Multi(multi_), (*it)->easy);
    transfers_.erase(it);
}

// Does what can be done without blocking, then collects every request that has ended, whether it
// succeeded or failed.
std::vector<HttpTransferEnd> CurlTransport::Perform() {
    std::vector<HttpTransferEnd> ended;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer)
            continue;
        HttpTransferEnd end;
        end.id = transfer->id;
        end.result = transfer->Outcome(message->data.result);
        // Counts header bytes although only their size was stored: a 300-byte body with 120 bytes
        // of headers gives 420. Failed requests report what they had received by then.
        end.kept = transfer->body.size() + transfer->headerBytes;
        ended.push_back(std::move(end));
        // The message belongs to the handle: read it before the handle goes.
        const std::uint64_t id = transfer->id;
        Cancel(id);
    }
    return ended;
}

// Returns early when a connection has activity, and otherwise sleeps for the full time even with
// no requests. Perform must follow to move any data.
void CurlTransport::Wait(int milliseconds) {
    curl_multi_poll(Multi(multi_), nullptr, 0, milliseconds, nullptr);
}

}  // namespace platform
