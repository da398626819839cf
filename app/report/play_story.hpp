#pragma once
// What a trace tells of a play, gathered for the report: the days and each vehicle's decision,
// arrests and van trips, the ads asked for and what became of them, revenue, rewards and coins,
// analytics events, milestones, warnings and errors, and the summary the play recorded last.
//
// It reads records by their stable kinds and fields, the game's analytics event names and log
// lines, and the narrative; records it does not know are left alone.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/report/trace_file.hpp"

namespace app::report {

struct DaySpan {
    int number = 0;  // 1-based
    double begins = 0.0;
    std::optional<double> completed;
};

struct Decision {
    double at = 0.0;
    int day = 0;      // 1-based; 0 when no day had begun
    int vehicle = 0;  // 1-based place in the day's queue; 0 when unknown
    bool accepted = false;
    std::optional<bool> papersAgree;  // empty when no document check was seen
    std::string mismatch;             // the first check that failed, as logged
    std::optional<bool> Correct() const {
        if (!papersAgree)
            return std::nullopt;
        return *papersAgree == accepted;
    }
};

struct Moment {
    double at = 0.0;
    std::string text;
};

struct VanTrip {
    double departs = 0.0;
    std::optional<double> arrives;
    int prisoners = 0;
};

// The ad lines of the summary: static and interstitial ads are both interstitials to the SDK.
inline constexpr std::array<const char*, 4> kAdLines = {"static + interstitial", "rewarded",
                                                        "rewarded interstitial", "app-open"};

struct AdRequest {
    double at = 0.0;
    std::string type;           // as the game names it: INTERSTITIAL, REWARDED...
    int line = -1;              // index into kAdLines; -1 for a type the report does not know
    std::optional<bool> shown;  // empty while no outcome was told
    double settledAt = 0.0;
    std::string reason;  // why it fell back, as far as the trace tells
};

struct AdSdkEvent {
    double at = 0.0;
    int line = -1;
    std::string format;  // the SDK's name
};

struct PaidValue {
    double at = 0.0;
    std::string format;  // the SDK's name
    long long micros = 0;
    std::string currency;
};

struct TroasPoint {
    double at = 0.0;
    double value = 0.0;
};

struct TroasSend {
    double at = 0.0;
    std::string format;  // as the reporter stores it: INTERSTITIAL, REWARDED...; empty if unknown
    double value = 0.0;
    std::string currency;
    std::string network;
};

struct Problem {
    double at = 0.0;
    std::size_t line = 0;
    std::string level;  // warning or error
    std::string text;
};

struct AdTotals {
    int requested = 0;
    int shown = 0;
    int fellBack = 0;
};

struct PlayStory {
    std::vector<DaySpan> days;
    int daysInGame = 0;  // as the narrative gives it ("Day 1 of 5 begins")
    std::vector<Decision> decisions;
    std::vector<Moment> arrests;
    std::vector<VanTrip> vanTrips;

    std::vector<AdRequest> adRequests;
    std::vector<AdSdkEvent> adOpened;
    std::vector<AdSdkEvent> adRewards;  // rewards the SDK said were earned
    std::vector<PaidValue> paid;
    std::map<std::string, std::vector<TroasPoint>> troas;  // stored totals by format
    std::vector<TroasSend> troasSends;

    std::vector<double> coinRequests;
    std::vector<double> rewardsGranted;
    std::vector<TroasPoint> coins;  // the balance seen, over time

    std::vector<double> serviceEvents;  // times of analytics events, by channel
    std::vector<double> engineEvents;
    std::vector<Moment> milestones;
    std::vector<Problem> problems;
    std::vector<Moment> narrative;

    std::optional<nlohmann::json> summary;  // the play's own summary record, when written
    std::size_t records = 0;
    double endTime = 0.0;

    std::array<AdTotals, kAdLines.size()> AdLineTotals() const;
    int Accepted() const;
    int Rejected() const;
    int Prisoners() const;
    std::size_t Count(const std::string& level) const;
};

PlayStory ReadStory(const TraceFile& trace);

}  // namespace app::report
