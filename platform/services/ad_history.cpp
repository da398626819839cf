/*
 * Tallies each ad event under its format and appends it to the run's ordered list.
 */
#include "platform/services/ad_history.hpp"

namespace platform {

void AdHistory::Add(Entry entry, std::int64_t revenueMicros) {
    // An entry whose format does not parse changes no count but is still listed below.
    if (auto format = ParseAdFormat(entry.format)) {
        Counts& c = counts_[AdFormatIndex(*format)];
        const std::string& call = entry.call;
        if (call == "load")
            ++c.requests;
        if (call == "loaded")
            ++c.fills;
        if (call == "failed")
            ++c.failures;
        if (call == "show")
            ++c.shows;
        if (call == "opened")
            ++c.opened;
        if (call == "show-failed")
            ++c.showFailures;
        if (call == "impression")
            ++c.impressions;
        if (call == "clicked")
            ++c.clicks;
        if (call == "reward")
            ++c.rewards;
        if (call == "closed")
            ++c.closed;
        if (call == "paid")
            c.revenueMicros += revenueMicros;
    }
    // Moved last, because the checks above read the entry's strings.
    entries_.push_back(std::move(entry));
}

}  // namespace platform
