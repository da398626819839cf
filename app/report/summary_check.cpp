/*
 * Compares figures counted from a play's records with those in its recorded summary.
 * CheckAgainstSummary turns both sides of each figure into text and lists them in a fixed order;
 * FigureCheck::Agrees then compares the texts when asked. An absent figure stays absent, as an
 * empty text on the records' side or an empty optional on the summary's, so that it counts as
 * unknown and not as a difference. The readers of the summary therefore check presence and type
 * before they take a value.
 */
#include "app/report/summary_check.hpp"

#include <cmath>
#include <regex>

#include <fmt/format.h>

namespace app::report {

namespace {

// Virtual seconds: the last record is written at the start of the play's last frame.
constexpr double kTimeTolerance = 0.05;

// Whole numbers become plain digits and others get two decimals, the same forms as on the records'
// side: 12 gives "12" and 83.456 gives "83.46". A missing name or a value that is no number gives
// nothing.
std::optional<std::string> SummaryNumber(const PlayStory& story, const char* name) {
    if (!story.summary || !story.summary->contains(name) || !(*story.summary)[name].is_number())
        return std::nullopt;
    const auto& value = (*story.summary)[name];
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    return fmt::format("{:.2f}", value.get<double>());
}

std::optional<std::string> SummaryAdNumber(const PlayStory& story, std::size_t line,
                                           const char* name) {
    if (!story.summary || !story.summary->contains("ads"))
        return std::nullopt;
    const auto& ads = (*story.summary)["ads"];
    // The index is tested before the element is touched, so a summary with fewer ad lines leaves
    // the rest unknown.
    if (!ads.is_array() || line >= ads.size() || !ads[line].is_object() ||
        !ads[line].contains(name) || !ads[line][name].is_number_integer())
        return std::nullopt;
    return std::to_string(ads[line][name].get<long long>());
}

}  // namespace

std::optional<bool> FigureCheck::Agrees() const {
    if (fromRecords.empty() || !inSummary)
        return std::nullopt;
    if (fromRecords == *inSummary)
        return true;
    // Seconds agree within a frame or two.
    char* end = nullptr;
    const double a = std::strtod(fromRecords.c_str(), &end);
    // Only a figure written with a decimal point gets the tolerance. Counts must match exactly, so
    // "12" against "13" fails here.
    if (*end != '\0' || fromRecords.find('.') == std::string::npos)
        return false;
    const double b = std::strtod(inSummary->c_str(), &end);
    // The summary's text must be a number to its end. "83.45" agrees with "83.49" but not with
    // "83.52", and a whole "83" still agrees with "83.00".
    return *end == '\0' && std::abs(a - b) <= kTimeTolerance;
}

std::vector<std::string> SummaryLines(const PlayStory& story) {
    std::vector<std::string> lines;
    if (!story.summary || !story.summary->contains("lines") ||
        !(*story.summary)["lines"].is_array())
        return lines;
    for (const auto& line : (*story.summary)["lines"])
        if (line.is_string())
            lines.push_back(line.get<std::string>());
    return lines;
}

std::vector<FigureCheck> CheckAgainstSummary(const PlayStory& story) {
    std::vector<FigureCheck> checks;
    auto add = [&](std::string figure, std::string fromRecords,
                   std::optional<std::string> summary) {
        checks.push_back({std::move(figure), std::move(fromRecords), std::move(summary)});
    };
    auto text = [](auto n) { return std::to_string(n); };

    int completed = 0;
    for (const auto& day : story.days)
        completed += day.completed ? 1 : 0;
    add("days played", text(completed), SummaryNumber(story, "daysPlayed"));
    // An unknown total is passed as empty text; a "0" would be compared and shown as differing.
    add("days in the game", story.daysInGame > 0 ? text(story.daysInGame) : "",
        SummaryNumber(story, "days"));
    add("vehicles accepted", text(story.Accepted()), SummaryNumber(story, "accepted"));
    add("vehicles rejected", text(story.Rejected()), SummaryNumber(story, "rejected"));

    // A judged play prints "decisions  N (C correct, W wrong)"; the records judge each decision
    // by the document checks logged before it.
    static const std::regex decisions(
        "^\\s*decisions\\s+(\\d+) \\((\\d+) correct, (\\d+) wrong\\)");
    // The line "decisions  12 (9 correct, 2 wrong)" yields 9 and 2; the total is matched but not
    // used. A play whose summary has no such line gets no rows for these figures.
    for (const auto& line : SummaryLines(story)) {
        std::smatch m;
        if (!std::regex_search(line, m, decisions))
            continue;
        int correct = 0;
        int wrong = 0;
        for (const auto& d : story.decisions) {
            if (auto c = d.Correct())
                ++(*c ? correct : wrong);
        }
        add("decisions correct", text(correct), m[2].str());
        add("decisions wrong", text(wrong), m[3].str());
    }

    const auto totals = story.AdLineTotals();
    // One index serves the names, the totals and the summary's ads array, so all three must keep
    // the same order.
    for (std::size_t i = 0; i < kAdLines.size(); ++i) {
        const std::string name = kAdLines[i];
        add("ads " + name + " requested", text(totals[i].requested),
            SummaryAdNumber(story, i, "requested"));
        add("ads " + name + " shown", text(totals[i].shown), SummaryAdNumber(story, i, "shown"));
        add("ads " + name + " fell back", text(totals[i].fellBack),
            SummaryAdNumber(story, i, "fellBack"));
    }
    add("arrests", text(story.arrests.size()), SummaryNumber(story, "arrests"));
    add("prisoners taken to the labour camp", text(story.Prisoners()),
        SummaryNumber(story, "prisonersTransferred"));
    add("coins asked for", text(story.coinRequests.size()), SummaryNumber(story, "coinRequests"));
    add("rewards granted", text(story.rewardsGranted.size()),
        SummaryNumber(story, "rewardsGranted"));
    // The balance loses its fraction here, so that it compares as a whole number.
    add("coins", story.coins.empty() ? "" : text(static_cast<long long>(story.coins.back().value)),
        SummaryNumber(story, "coins"));
    add("analytics events", text(story.serviceEvents.size() + story.engineEvents.size()),
        SummaryNumber(story, "analyticsEvents"));
    add("warnings", text(story.Count("warning")), SummaryNumber(story, "warnings"));
    add("errors", text(story.Count("error")), SummaryNumber(story, "errors"));
    // Two decimals give this figure the point that lets Agrees apply its tolerance.
    add("virtual seconds", fmt::format("{:.2f}", story.endTime),
        SummaryNumber(story, "virtualSeconds"));
    return checks;
}

}  // namespace app::report
