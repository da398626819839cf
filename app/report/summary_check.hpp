#pragma once
// The report's figures beside the summary the play printed (and recorded as its last trace
// record): each figure as the trace's records give it, as the summary gives it, and whether they
// agree.

#include <optional>
#include <string>
#include <vector>

#include "app/report/play_story.hpp"

namespace app::report {

struct FigureCheck {
    std::string figure;
    std::string fromRecords;               // "" when the records do not tell
    std::optional<std::string> inSummary;  // empty when the trace holds no summary
    // Both sides known and equal; empty when one side is missing.
    std::optional<bool> Agrees() const;
};

std::vector<FigureCheck> CheckAgainstSummary(const PlayStory& story);

// The printed lines of the recorded summary, in order; empty without one.
std::vector<std::string> SummaryLines(const PlayStory& story);

}  // namespace app::report
