/*
 * Turns a revenue precision into its analytics name and reads one from its config spelling. The
 * two spellings differ, so a name from AdValuePrecisionName, such as "PublisherProvided", does not
 * parse.
 */
#include "platform/services/ad_value.hpp"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<AdValuePrecision, std::string_view>, 4> kConfigNames = {{
    {AdValuePrecision::Unknown, "unknown"},
    {AdValuePrecision::Estimated, "estimated"},
    {AdValuePrecision::PublisherProvided, "publisher_provided"},
    {AdValuePrecision::Precise, "precise"},
}};
}  // namespace

std::string_view AdValuePrecisionName(AdValuePrecision precision) {
    switch (precision) {
        case AdValuePrecision::Unknown:
            return "Unknown";
        case AdValuePrecision::Estimated:
            return "Estimated";
        case AdValuePrecision::PublisherProvided:
            return "PublisherProvided";
        case AdValuePrecision::Precise:
            return "Precise";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "Unknown";
}

std::optional<AdValuePrecision> ParseAdValuePrecision(std::string_view configName) {
    for (const auto& [precision, name] : kConfigNames)
        if (name == configName)
            return precision;
    // The match is exact and case-sensitive. No match gives nullopt, which callers can tell apart
    // from a configured "unknown".
    return std::nullopt;
}

}  // namespace platform
