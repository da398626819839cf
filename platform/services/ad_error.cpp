/*
 * Formats an error for the log: code AdExpired in domain "platform.ads" ends in "(code 5,
 * platform.ads)".
 */
#include "platform/services/ad_error.hpp"

namespace platform {

std::string AdError::ToString() const {
    return message + " (code " + std::to_string(Code()) + ", " + domain + ")";
}

}  // namespace platform
