/*
 * Builds the report as one HTML string from a parsed trace and the story read from it. ReportPage
 * writes the head and then appends the sections in reading order; each section function returns
 * its own finished piece of markup and changes nothing in the story. Small helpers make the cells,
 * rows and tiles, and text taken from the trace goes through Html there or at the place where it
 * is inserted. Figures are counted afresh from the story's records, and the comparison with the
 * recorded summary feeds both a tile near the top and the table at the end.
 */
#include "app/report/report_page.hpp"

#include <map>

#include <fmt/format.h>

#include "app/report/html_text.hpp"
#include "app/report/report_charts.hpp"
#include "app/report/summary_check.hpp"

namespace app::report {

namespace {

constexpr std::size_t kMaxRows = 300;  // rows of one table; the rest are counted
constexpr std::size_t kMaxBadLines = 50;
constexpr std::size_t kTextLimit = 400;  // characters of one trace text shown

// Joined to the page by plain concatenation and not used as a format string, so its braces stay
// single. The two 480px columns and the 6px gap take 966px, which fits the body's 1000px and puts
// the four ad charts in two rows of two.
constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 24px auto; max-width: 1000px; color: #222; background: #fff; }
h1 { font-size: 24px; margin-bottom: 4px; }
h2 { font-size: 18px; margin-top: 28px; border-bottom: 1px solid #ddd; padding-bottom: 4px; }
p.meta { color: #555; margin-top: 0; }
table { border-collapse: collapse; margin: 8px 0; font-size: 13px; }
th, td { border: 1px solid #ddd; padding: 3px 8px; text-align: left; vertical-align: top; }
th { background: #f3f3f3; }
td.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.ok { color: #1d7a33; font-weight: bold; }
td.bad { color: #c0201a; font-weight: bold; }
.problems { border: 2px solid #c0201a; background: #fff3f2; padding: 8px 12px; }
.note { color: #666; font-size: 13px; }
.grid { display: grid; grid-template-columns: 480px 480px; gap: 6px; }
pre { background: #f7f7f7; padding: 8px; font-size: 12px; overflow-x: auto; }
code { font-size: 12px; }
.tiles { display: flex; flex-wrap: wrap; gap: 8px; margin: 12px 0; }
.tile { border: 1px solid #ddd; border-radius: 6px; padding: 6px 12px; min-width: 110px; }
.tile b { display: block; font-size: 22px; }
.tile.ok { border-color: #1d7a33; background: #f0faf2; }
.tile.bad { border-color: #c0201a; background: #fff3f2; }
)";

std::string Seconds(double t) {
    return fmt::format("{:.2f} s", t);
}

// Cells are appended as they come, tags included. A caller must therefore pass finished td
// elements, with trace text already put through Html, as Cell and NumberCell do.
std::string Row(std::initializer_list<std::string> cells) {
    std::string row = "<tr>";
    for (const auto& cell : cells)
        row += cell;
    return row + "</tr>\n";
}

std::string Cell(std::string_view text) {
    return "<td>" + Html(text, kTextLimit) + "</td>";
}

// The class aligns right and forbids wrapping, so columns of figures line up. No length limit is
// given here, unlike in Cell, as the values are short.
std::string NumberCell(std::string_view text) {
    return "<td class=\"n\">" + Html(text) + "</td>";
}

// The first argument is the cap of the table, not the number of rows written. A cap of 300 with
// 312 entries tells of 12 more; with 300 or fewer the result is empty, and the test also keeps the
// unsigned subtraction from wrapping round.
std::string More(std::size_t shown, std::size_t total) {
    return total > shown
               ? fmt::format("<p class=\"note\">… and {} more not shown.</p>\n", total - shown)
               : std::string();
}

// The two notices are independent: a trace may have unreadable lines, lack a summary, both or
// neither. With neither the result is empty and the page goes straight on to the tiles.
std::string ProblemsOfTheTrace(const TraceFile& trace, const PlayStory& story) {
    std::string html;
    if (!trace.badLines.empty()) {
        html += "<div class=\"problems\" id=\"bad-lines\">\n";
        html += fmt::format(
            "<p><b>{} line{} of this trace could not be read{}.</b> The report "
            "shows what the other lines hold.</p>\n",
            trace.badLines.size(), trace.badLines.size() == 1 ? "" : "s",
            trace.cutOff ? ", and the trace is cut off" : "");
        html += "<table><tr><th>line</th><th>what is wrong</th><th>the line begins</th></tr>\n";
        // The loop stops at the cap, but the sentence above has already given the full count, so a
        // reader of a badly damaged trace still learns its extent.
        for (std::size_t i = 0; i < trace.badLines.size() && i < kMaxBadLines; ++i) {
            const auto& bad = trace.badLines[i];
            html += Row({NumberCell(std::to_string(bad.line)), Cell(bad.message),
                         "<td><code>" + Html(bad.excerpt, 120) + "</code></td>"});
        }
        html += "</table>\n" + More(kMaxBadLines, trace.badLines.size()) + "</div>\n";
    }
    if (!story.summary)
        html +=
            "<p class=\"note\">The trace holds no summary record: it was cut off before the "
            "play ended, or it was not written by <code>checkpoint play</code>. The figures "
            "below come from the records alone.</p>\n";
    return html;
}

std::string SummarySection(const PlayStory& story) {
    std::string html = "<h2 id=\"summary\">Summary</h2>\n";
    html +=
        "<p class=\"note\">Each figure as the trace's records give it, beside the summary "
        "that <code>checkpoint play</code> printed.</p>\n";
    html +=
        "<table id=\"figures\"><tr><th>figure</th><th>from the records</th><th>in the "
        "summary</th><th></th></tr>\n";
    for (const auto& check : CheckAgainstSummary(story)) {
        // There are three outcomes, not two: no value means that one side is missing, and the mark
        // stays blank. That case must be tested first, because the later branches dereference the
        // optional.
        const auto agrees = check.Agrees();
        const std::string mark = !agrees   ? "<td></td>"
                                 : *agrees ? "<td class=\"ok\">agrees</td>"
                                           : "<td class=\"bad\">differs</td>";
        html += Row({Cell(check.figure),
                     NumberCell(check.fromRecords.empty() ? "—" : check.fromRecords),
                     NumberCell(check.inSummary.value_or("—")), mark});
    }
    html += "</table>\n";
    // The printed lines are shown besides the table because they may hold text that no figure
    // covers. Without any, the heading and the pre block are left out together.
    const auto lines = SummaryLines(story);
    if (!lines.empty()) {
        html += "<p class=\"note\">The summary as printed:</p>\n<pre id=\"printed-summary\">";
        for (const auto& line : lines)
            html += Html(line, kTextLimit) + "\n";
        html += "</pre>\n";
    }
    return html;
}

// The kind goes into the class attribute as it is, so it must be a plain class name such as ok or
// bad. The value and the label go through Html.
std::string Tile(const std::string& value, const std::string& label, const char* kind = "") {
    return fmt::format("<div class=\"tile {}\"><b>{}</b>{}</div>\n", kind, Html(value),
                       Html(label));
}

// The figures a reader looks for first, and whether the summary agrees.
std::string AtAGlance(const PlayStory& story) {
    int completed = 0;
    for (const auto& day : story.days)
        completed += day.completed ? 1 : 0;
    // The condition below asks whether a judgement exists, not whether it is favourable: an
    // optional holding false still enters and adds to wrong. Decisions without a judgement add to
    // neither, so right and wrong together can be fewer than the vehicles accepted and turned
    // back.
    int right = 0, wrong = 0;
    for (const auto& d : story.decisions)
        if (auto c = d.Correct())
            ++(*c ? right : wrong);
    AdTotals ads;
    for (const auto& line : story.AdLineTotals()) {
        ads.requested += line.requested;
        ads.shown += line.shown;
        ads.fellBack += line.fellBack;
    }
    // Only figures known on both sides are counted. If 20 figures are listed and 3 lack one side,
    // full agreement reads "all 17".
    int agree = 0, differ = 0;
    for (const auto& check : CheckAgainstSummary(story))
        if (auto a = check.Agrees())
            ++(*a ? agree : differ);

    std::string html = "<div class=\"tiles\" id=\"glance\">\n";
    // A total of zero days means that it is not known, so the tile then gives the completed days
    // alone, as in "3" instead of "3 of 5".
    html += Tile(story.daysInGame > 0 ? fmt::format("{} of {}", completed, story.daysInGame)
                                      : std::to_string(completed),
                 "days played");
    html += Tile(fmt::format("{} / {}", story.Accepted(), story.Rejected()),
                 "vehicles accepted / turned back");
    html += Tile(fmt::format("{} / {}", right, wrong), "decisions right / wrong",
                 wrong > 0 ? "bad" : "");
    html += Tile(fmt::format("{} / {} / {}", ads.requested, ads.shown, ads.fellBack),
                 "ads asked for / shown / fell back");
    html += Tile(fmt::format("{} / {}", story.arrests.size(), story.Prisoners()),
                 "arrests / taken to the camp");
    // The last entry is the balance at the end. The emptiness test must come first, since back()
    // on an empty list is undefined, and a dash tells "no change recorded" apart from a balance of
    // 0. The cast drops any fraction.
    html +=
        Tile(story.coins.empty() ? "—"
                                 : std::to_string(static_cast<long long>(story.coins.back().value)),
             "coins at the end");
    html += Tile(std::to_string(story.serviceEvents.size() + story.engineEvents.size()),
                 "analytics events");
    html += Tile(fmt::format("{} / {}", story.Count("warning"), story.Count("error")),
                 "warnings / errors", story.Count("error") > 0 ? "bad" : "");
    // The colour follows differ alone, so one differing figure turns the tile bad, whatever the
    // number that agree. Without a summary there is nothing to compare, and the tile gets a dash
    // and no colour.
    if (story.summary)
        html += Tile(differ == 0 ? fmt::format("all {}", agree) : fmt::format("{} differ", differ),
                     "figures agree with the summary", differ == 0 ? "ok" : "bad");
    else
        html += Tile("—", "no summary in the trace");
    return html + "</div>\n";
}

std::string TimelineSection(const PlayStory& story) {
    std::string html = "<h2 id=\"timeline\">Days, decisions, arrests and van trips</h2>\n";
    html += TimelineChart(story);
    html +=
        "<table><tr><th>day</th><th>from</th><th>to</th><th>accepted</th><th>turned "
        "back</th><th>right</th><th>wrong</th><th>not judged</th><th>arrests</th><th>van "
        "trips</th></tr>\n";
    // Each day scans the full lists again and picks its events by time, so the lists need not be
    // grouped by day.
    for (const auto& day : story.days) {
        // A day that was not completed has no end of its own, so it takes one just past the last
        // record: with an end time of 95.50 its span runs to 96.50 and takes in events of the
        // final moment.
        const double end = day.completed.value_or(story.endTime + 1.0);
        int accepted = 0, rejected = 0, right = 0, wrong = 0, unjudged = 0, arrests = 0, trips = 0;
        for (const auto& d : story.decisions) {
            // Both bounds belong to the day, so a decision made at the very instant the day begins
            // or completes is counted. The arrests and van trips below use the same bounds.
            if (d.at < day.begins || d.at > end)
                continue;
            ++(d.accepted ? accepted : rejected);
            const auto correct = d.Correct();
            // The missing judgement is tested first, as the dereference needs a value. Exactly one
            // of the three counters goes up, so they add up to accepted plus turned back.
            ++(!correct ? unjudged : *correct ? right : wrong);
        }
        for (const auto& a : story.arrests)
            arrests += a.at >= day.begins && a.at <= end ? 1 : 0;
        // A trip belongs to the day on which the van departs, even if it ends later.
        for (const auto& v : story.vanTrips)
            trips += v.departs >= day.begins && v.departs <= end ? 1 : 0;
        html += Row({NumberCell(std::to_string(day.number)), NumberCell(Seconds(day.begins)),
                     NumberCell(day.completed ? Seconds(*day.completed) : "not completed"),
                     NumberCell(std::to_string(accepted)), NumberCell(std::to_string(rejected)),
                     NumberCell(std::to_string(right)), NumberCell(std::to_string(wrong)),
                     NumberCell(std::to_string(unjudged)), NumberCell(std::to_string(arrests)),
                     NumberCell(std::to_string(trips))});
    }
    html += "</table>\n";
    // The rows are gathered before the heading is written, so a play without wrong decisions gets
    // no empty table. Comparing the optional with false picks only decisions judged wrong; writing
    // !d.Correct() instead would pick the unjudged ones.
    std::string wrongs;
    for (const auto& d : story.decisions)
        if (d.Correct() == false)
            wrongs += Row({NumberCell(Seconds(d.at)), NumberCell(std::to_string(d.day)),
                           NumberCell(std::to_string(d.vehicle)),
                           Cell(d.accepted ? "accepted" : "turned back"),
                           Cell(d.mismatch.empty() ? "the papers agree" : d.mismatch)});
    if (!wrongs.empty())
        html +=
            "<p>Wrong decisions:</p><table><tr><th>time</th><th>day</th><th>vehicle</th>"
            "<th>decision</th><th>papers</th></tr>\n" +
            wrongs + "</table>\n";
    return html;
}

std::string AdsSection(const PlayStory& story) {
    std::string html = "<h2 id=\"ads\">Ads requested, shown and fallen back</h2>\n";
    html += "<div class=\"grid\">\n";
    // The index is the place in kAdLines, which AdsChart expects, so the charts follow the order
    // of that list.
    for (std::size_t line = 0; line < kAdLines.size(); ++line)
        html += "<div>" + AdsChart(story, line) + "</div>\n";
    html += "</div>\n";
    // Keyed by type and reason together, so the same reason under two ad types gives two rows. The
    // map also sorts them by type and then reason, which keeps the table's order the same from run
    // to run. Only a settled "not shown" counts as a fallback.
    std::map<std::pair<std::string, std::string>, int> reasons;
    for (const auto& request : story.adRequests)
        if (request.shown == false)
            reasons[{request.type, request.reason}] += 1;
    // A request with no outcome yet is neither shown nor fallen back. It is counted apart so that
    // the ads asked for can still be accounted for when the trace stops in between.
    int unsettled = 0;
    for (const auto& request : story.adRequests)
        unsettled += request.shown ? 0 : 1;
    if (reasons.empty()) {
        html += "<p class=\"note\">No ad fell back.</p>\n";
    } else {
        html +=
            "<p>Why they fell back:</p>\n<table id=\"fallback-reasons\"><tr><th>ad asked "
            "for</th><th>reason</th><th>times</th></tr>\n";
        for (const auto& [key, count] : reasons)
            html += Row({Cell(key.first), Cell(key.second), NumberCell(std::to_string(count))});
        html += "</table>\n";
    }
    if (unsettled > 0)
        html += fmt::format(
            "<p class=\"note\">{} request{} had no outcome when the trace "
            "ends.</p>\n",
            unsettled, unsettled == 1 ? "" : "s");
    return html;
}

std::string RewardsSection(const PlayStory& story) {
    std::string html = "<h2 id=\"rewards\">Rewards and coins</h2>\n";
    html += RewardsChart(story);
    // The three counts come from separate lists of records and are not forced to match; a
    // difference shows at which step between asking and granting a reward stopped.
    html += fmt::format(
        "<p>Coins asked for by rewarded video: {}; rewards the ad SDK said were earned: {}; "
        "rewards granted by the game: {}; coins at the end: {}.</p>\n",
        story.coinRequests.size(), story.adRewards.size(), story.rewardsGranted.size(),
        story.coins.empty() ? std::string("unchanged in this trace")
                            : std::to_string(static_cast<long long>(story.coins.back().value)));
    return html;
}

std::string RevenueSection(const PlayStory& story) {
    std::string html = "<h2 id=\"revenue\">Revenue per format</h2>\n";
    html += RevenueChart(story);
    // Map entries start at zero on first use. Amounts are summed as whole micros and divided only
    // when printed, so no rounding builds up: 1500 and 2500 micros give 4000, shown as 0.004000.
    std::map<std::string, std::pair<int, long long>> paid;
    std::map<std::string, std::string> currency;
    for (const auto& value : story.paid) {
        auto& [count, micros] = paid[value.format];
        count += 1;
        micros += value.micros;
        currency[value.format] = value.currency;
    }
    html +=
        "<table id=\"paid\"><tr><th>ad SDK format</th><th>paid events</th><th>revenue</th>"
        "<th>currency</th></tr>\n";
    // The lookup in currency uses the subscript, which would insert a missing key, but both maps
    // were filled in the same loop and so hold the same formats.
    for (const auto& [format, totals] : paid)
        html += Row({Cell(format), NumberCell(std::to_string(totals.first)),
                     NumberCell(fmt::format("{:.6f}", static_cast<double>(totals.second) / 1e6)),
                     Cell(currency[format])});
    if (paid.empty())
        html += "<tr><td colspan=\"4\" class=\"note\">no paid values in this trace</td></tr>\n";
    html += "</table>\n";

    html +=
        "<p>tROAS totals the analytics reporter sent (<code>paid_ad_impressions_new</code>) "
        "and the totals it keeps per format:</p>\n";
    html +=
        "<table id=\"troas\"><tr><th>time</th><th>format</th><th>value sent</th>"
        "<th>currency</th><th>network</th></tr>\n";
    // A send without a format is kept and marked with a question mark, so the table has a row for
    // every send.
    for (const auto& send : story.troasSends)
        html += Row({NumberCell(Seconds(send.at)), Cell(send.format.empty() ? "?" : send.format),
                     NumberCell(fmt::format("{}", send.value)), Cell(send.currency),
                     Cell(send.network)});
    if (story.troasSends.empty())
        html += "<tr><td colspan=\"5\" class=\"note\">none sent</td></tr>\n";
    html +=
        "</table>\n<table><tr><th>kept for</th><th>changes</th><th>last stored "
        "total</th></tr>\n";
    // Taking the last point needs each stored series to hold at least one; a format without
    // changes must have no entry in the map at all.
    for (const auto& [format, points] : story.troas)
        html += Row({Cell(format), NumberCell(std::to_string(points.size())),
                     NumberCell(fmt::format("{}", points.back().value))});
    if (story.troas.empty())
        html += "<tr><td colspan=\"3\" class=\"note\">no stored total changed</td></tr>\n";
    html += "</table>\n";
    return html;
}

std::string AnalyticsSection(const PlayStory& story) {
    std::string html = "<h2 id=\"analytics\">Analytics events and session milestones</h2>\n";
    html += AnalyticsChart(story);
    html += "<table id=\"milestones\"><tr><th>time</th><th>milestone</th></tr>\n";
    for (std::size_t i = 0; i < story.milestones.size() && i < kMaxRows; ++i)
        html += Row({NumberCell(Seconds(story.milestones[i].at)), Cell(story.milestones[i].text)});
    html += "</table>\n" + More(kMaxRows, story.milestones.size());
    return html;
}

std::string ProblemsSection(const PlayStory& story) {
    std::string html = fmt::format(
        "<h2 id=\"problems\">Warnings and errors</h2>\n<p>{} warning{}, {} error{}.</p>\n",
        story.Count("warning"), story.Count("warning") == 1 ? "" : "s", story.Count("error"),
        story.Count("error") == 1 ? "" : "s");
    // The heading and the zero counts are still returned, so the page says outright that there
    // were no problems instead of leaving the section out.
    if (story.problems.empty())
        return html;
    html +=
        "<table id=\"log-problems\"><tr><th>time</th><th>level</th><th>trace line</th>"
        "<th>text</th></tr>\n";
    for (std::size_t i = 0; i < story.problems.size() && i < kMaxRows; ++i) {
        const auto& p = story.problems[i];
        // Only the error level gets the coloured cell, written here as finished markup; other
        // levels come from the trace and go through Cell. The line number leads back to the record
        // in the trace.
        html += Row({NumberCell(Seconds(p.at)),
                     p.level == "error" ? "<td class=\"bad\">error</td>" : Cell(p.level),
                     NumberCell(std::to_string(p.line)), Cell(p.text)});
    }
    html += "</table>\n" + More(kMaxRows, story.problems.size());
    return html;
}

}  // namespace

std::string ReportPage(const TraceFile& trace, const PlayStory& story, std::string_view traceName) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing on the page may reach outside it.
    html +=
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; img-src data:\">\n";
    html += "<title>Checkpoint playthrough: " + Html(traceName, 200) + "</title>\n";
    // The std::string is needed: two character pointers cannot be added. The style is inline
    // because the policy above allows no other source for it.
    html += std::string("<style>") + kStyle + "</style>\n</head>\n<body>\n";
    html += "<h1>Checkpoint playthrough</h1>\n";
    html += fmt::format(
        "<p class=\"meta\">Trace <code>{}</code>: {} records on {} lines, {} of "
        "the virtual clock.</p>\n",
        Html(traceName, 200), story.records, trace.lines, Seconds(story.endTime));
    // Damage to the trace is told before any figure, since it bears on how far the figures can be
    // relied on.
    html += ProblemsOfTheTrace(trace, story);
    html += AtAGlance(story);
    html += TimelineSection(story);
    html += AdsSection(story);
    html += RewardsSection(story);
    html += RevenueSection(story);
    html += AnalyticsSection(story);
    html += ProblemsSection(story);
    html += SummarySection(story);
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace app::report
