/*
 * Maps ad formats to their text names and back. Parsing compares against AdFormatName itself, so
 * the names are spelled in one place only.
 */
#include "platform/services/ad_format.hpp"

namespace platform {

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::AppOpen:
            return "app_open";
        case AdFormat::Banner:
            return "banner";
    }
    return "unknown";
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
    // The match is exact: "Banner" and "unknown" both give nullopt. A new format must also join
    // kAdFormats to be found.
    for (AdFormat format : kAdFormats)
        if (AdFormatName(format) == name)
            return format;
    return std::nullopt;
}

}  // namespace platform
