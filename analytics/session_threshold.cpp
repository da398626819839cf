/*
 * Maps a milestone to its event name by position, so the table must keep the enumeration's order;
 * a negative value wraps to a huge index and also gives empty text.
 */
#include "analytics/session_threshold.hpp"

#include <array>

namespace analytics {

std::string_view Name(SessionThreshold value) {
    static constexpr std::array<std::string_view, 11> kNames{
        "Session_2_Minutes",  "Session_5_Minutes",  "Session_10_Minutes", "Session_15_Minutes",
        "Session_20_Minutes", "Session_25_Minutes", "Session_30_Minutes", "Session_35_Minutes",
        "Session_40_Minutes", "Session_45_Minutes", "Session_50_Plus"};
    const auto index = static_cast<std::size_t>(value);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace analytics
