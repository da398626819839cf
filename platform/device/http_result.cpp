/*
 * Turns failures and time-outs into the values and short texts that callers and messages use.
 */
#include "platform/device/http_result.hpp"

#include <cstdio>
#include <utility>

namespace platform {

std::string_view HttpFailureName(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::None:
            return "none";
        case HttpFailure::Offline:
            return "offline";
        case HttpFailure::BadAddress:
            return "bad address";
        case HttpFailure::BadTimeout:
            return "bad time-out";
        case HttpFailure::ConnectionFailed:
            return "connection failed";
        case HttpFailure::TimedOut:
            return "timed out";
        case HttpFailure::Tls:
            return "TLS error";
        case HttpFailure::Transfer:
            return "transfer failed";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "none";
}

HttpResult HttpResult::Failed(HttpFailure failure, std::string error) {
    HttpResult r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

// %g keeps six significant digits, so 0.1234567 gives "0.123457". NaN and infinity also print,
// which Get's refusal of such time-outs relies on.
std::string HttpTimeoutText(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

}  // namespace platform
