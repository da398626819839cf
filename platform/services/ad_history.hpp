#pragma once
// What the ad SDK did in a run, in order: every call the game made on it and every notification
// it delivered, with the SDK's time, plus counts per format for the run's summary. The SDK keeps
// one under its own lock; readers get copies.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/ad_format.hpp"

namespace platform {

class AdHistory {
  public:
    struct Entry {
        double time = 0.0;   // the SDK's seconds (virtual, or wall-clock in real-time mode)
        std::string call;    // "load", "loaded", "failed", "show", "opened", "paid"...
        std::string format;  // AdFormatName, "consent", or empty for SDK-wide calls
        std::string result;

        bool operator==(const Entry&) const = default;
    };

    struct Counts {
        int requests = 0;      // "load"
        int fills = 0;         // "loaded"
        int failures = 0;      // "failed"
        int shows = 0;         // "show" (asked)
        int opened = 0;        // "opened"
        int showFailures = 0;  // "show-failed"
        int impressions = 0;
        int clicks = 0;
        int rewards = 0;
        int closed = 0;
        std::int64_t revenueMicros = 0;  // sum of "paid"

        bool operator==(const Counts&) const = default;
    };

    // `revenueMicros` counts only with call "paid".
    void Add(Entry entry, std::int64_t revenueMicros = 0);

    const std::vector<Entry>& Entries() const { return entries_; }
    const Counts& For(AdFormat format) const { return counts_[AdFormatIndex(format)]; }

  private:
    std::vector<Entry> entries_;
    std::array<Counts, kAdFormats.size()> counts_{};
};

}  // namespace platform
