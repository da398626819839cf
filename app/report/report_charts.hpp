#pragma once
// The report's charts, each an inline SVG drawn from the story of a play. Each chart's plot area
// has a background colour of its own, so that a screenshot shows where each chart is.

#include <array>
#include <string>

#include "app/report/play_story.hpp"

namespace app::report {

namespace colours {
inline constexpr const char* kTimelineArea = "#eef4fb";
// One tint per ad line, in the order of kAdLines.
inline constexpr std::array<const char*, 4> kAdsAreas = {"#f6f1fb", "#f4eefb", "#f8f0f8",
                                                         "#f2f0fb"};
inline constexpr const char* kRewardsArea = "#f1faf3";
inline constexpr const char* kRevenueArea = "#fbf6ee";
inline constexpr const char* kAnalyticsArea = "#eefafa";

inline constexpr const char* kCorrect = "#2e9e44";
inline constexpr const char* kWrong = "#d62d20";
inline constexpr const char* kUnjudged = "#8a8f98";
inline constexpr const char* kArrest = "#7b3fbf";
inline constexpr const char* kVanTrip = "#b0892a";
inline constexpr const char* kRequested = "#3b6fd8";
inline constexpr const char* kShown = "#2e9e44";
inline constexpr const char* kFellBack = "#e07b1a";
inline constexpr const char* kCoins = "#c9a227";
inline constexpr const char* kReward = "#2e9e44";
inline constexpr const char* kServiceEvents = "#3b6fd8";
inline constexpr const char* kEngineEvents = "#17a2b8";
inline constexpr const char* kMilestone = "#555555";
}  // namespace colours

std::string TimelineChart(const PlayStory& story);
// One chart per ad line of the summary (an index into kAdLines).
std::string AdsChart(const PlayStory& story, std::size_t line);
std::string RewardsChart(const PlayStory& story);
std::string RevenueChart(const PlayStory& story);
std::string AnalyticsChart(const PlayStory& story);

}  // namespace app::report
