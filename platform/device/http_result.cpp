/*
 * Maps each failure kind to a short fixed text; the views refer to string literals, so they stay
 * valid for the whole run.
 */
#include "platform/device/http_result.hpp"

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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "none";
}

}  // namespace platform
