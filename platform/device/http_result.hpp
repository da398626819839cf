#pragma once
// How an HTTP GET ended: a response (any status) with its body, or a failure with a text that
// says what went wrong.

#include <string>
#include <string_view>

namespace platform {

enum class HttpFailure {
    None,              // a response arrived
    Offline,           // the network is switched off; nothing was sent
    BadAddress,        // the address was refused before anything was sent
    BadTimeout,        // the time-out was not a positive number of seconds
    ConnectionFailed,  // refused, unreachable, or the host name did not resolve
    TimedOut,          // no full response within the time-out
    Tls,               // handshake or certificate verification failed
    Transfer,          // the connection broke or the response was unusable or too large
};

std::string_view HttpFailureName(HttpFailure failure);  // "timed out", "TLS error", ...

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    int status = 0;     // with a response
    std::string body;   // with a response
    std::string error;  // with a failure: "connection to 127.0.0.1:9 failed (refused, ...)"

    // A response arrived, whatever its status.
    bool Succeeded() const { return failure == HttpFailure::None; }
    // A response with a 4xx or 5xx status.
    bool IsHttpError() const { return Succeeded() && status >= 400; }

    static HttpResult Failed(HttpFailure failure, std::string error);
};

// A time-out in seconds as messages show it ("7", "0.25").
std::string HttpTimeoutText(double seconds);

}  // namespace platform
