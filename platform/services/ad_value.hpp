#pragma once
// The revenue an ad earned, as the paid notification reports it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How exact the reported value is. The names are the ones analytics sends.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

// "Unknown", "Estimated", "PublisherProvided", "Precise".
std::string_view AdValuePrecisionName(AdValuePrecision precision);
// The config spelling: "unknown", "estimated", "publisher_provided", "precise".
std::optional<AdValuePrecision> ParseAdValuePrecision(std::string_view configName);

struct AdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;      // ISO 4217, "USD"
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

}  // namespace platform
