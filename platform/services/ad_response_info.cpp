/*
 * Builds the log line for a loaded ad, marking it only when it is a test ad.
 */
#include "platform/services/ad_response_info.hpp"

namespace platform {

std::string ResponseInfo::ToString() const {
    std::string text =
        "response " + responseId + " for unit " + adUnitId + " from " + adapterClassName;
    if (testAd)
        text += " (test ad)";
    return text;
}

}  // namespace platform
