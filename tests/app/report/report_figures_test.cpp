// The report of a recorded one-day play: the page's figures, read from the records alone, are the
// ones the play printed in its summary.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/report/play_story.hpp"
#include "app/report/report_page.hpp"
#include "app/report/trace_file.hpp"

namespace {

// Binary mode keeps the bytes as recorded. A file that cannot be opened yields an empty string,
// not an error, so the tests assert on what they got from it.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

const std::string kTrace = CHECKPOINT_TEST_DATA "/report/one_day.jsonl";
const std::string kPrinted = CHECKPOINT_TEST_DATA "/report/one_day.summary.txt";

// The figures of the summary `checkpoint play` printed, by the names the page gives them.
std::map<std::string, std::string> PrintedFigures(const std::string& text) {
    std::map<std::string, std::string> figures;
    std::smatch m;
    // Every call overwrites the shared `m`, so the groups must be copied out before the next
    // search. They point into `text`, which outlives them here. The multiline flag lets ^ and $
    // match at each line and not just at the ends of the text.
    auto find = [&](const char* pattern) {
        return std::regex_search(text, m, std::regex(pattern, std::regex::multiline));
    };
    if (find(R"(days played\s+(\d+) of (\d+))")) {
        figures["days played"] = m[1];
        figures["days in the game"] = m[2];
    }
    // The total is matched but not captured; only its two parts are figures on the page.
    if (find(R"(vehicles processed\s+\d+ \((\d+) accepted, (\d+) rejected\))")) {
        figures["vehicles accepted"] = m[1];
        figures["vehicles rejected"] = m[2];
    }
    for (const char* line : app::report::kAdLines) {
        // A plus sign in a line's name would otherwise be read as a repetition by the pattern
        // built below.
        const std::string name = std::regex_replace(line, std::regex(R"(\+)"), R"(\+)");
        // Four spaces of indent and exactly three numbers up to the line's end pick out the table
        // row, and not another line that mentions the same name.
        if (find(("^ {4}" + name + R"(\s+(\d+)\s+(\d+)\s+(\d+)$)").c_str())) {
            figures[std::string("ads ") + line + " requested"] = m[1];
            figures[std::string("ads ") + line + " shown"] = m[2];
            figures[std::string("ads ") + line + " fell back"] = m[3];
        }
    }
    if (find(R"(arrests\s+(\d+) \((\d+) taken)")) {
        figures["arrests"] = m[1];
        figures["prisoners taken to the labour camp"] = m[2];
    }
    if (find(R"(coins asked for\s+(\d+) time)"))
        figures["coins asked for"] = m[1];
    if (find(R"(rewards granted\s+(\d+))"))
        figures["rewards granted"] = m[1];
    // Anchored at both ends so that only the line with the balance itself matches, not "coins
    // asked for". The sign is optional because a balance may be below zero.
    if (find(R"(^  coins\s+(-?\d+)$)"))
        figures["coins"] = m[1];
    if (find(R"(analytics events\s+(\d+))"))
        figures["analytics events"] = m[1];
    if (find(R"(warnings, errors\s+(\d+), (\d+))")) {
        figures["warnings"] = m[1];
        figures["errors"] = m[2];
    }
    if (find(R"(virtual seconds\s+([\d.]+))"))
        figures["virtual seconds"] = m[1];
    // Figures stay text, so they are compared with the page digit for digit. A line that was not
    // found simply leaves its names out, which the caller notices by the size of the map.
    return figures;
}

struct PageFigure {
    std::string fromRecords;
    std::string inSummary;
    std::string verdict;
};

// The rows of the page's table of figures.
std::map<std::string, PageFigure> PageFigures(const std::string& page) {
    std::map<std::string, PageFigure> figures;
    // Follows the page's markup to the letter: a row with another class, an extra cell or a tag
    // inside a cell is not matched, and its figure then goes missing from the map.
    const std::regex row(
        R"(<tr><td>([^<]*)</td><td class="n">([^<]*)</td><td class="n">([^<]*)</td><td[^>]*>([^<]*)</td></tr>)");
    // The iterator keeps a pointer to `row` and positions in `page`, so neither may be a
    // temporary. Should a name occur twice, the later row wins.
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        figures[(*it)[1]] = {(*it)[2], (*it)[3], (*it)[4]};
    return figures;
}

std::string PageOf(const std::string& traceText) {
    std::istringstream in(traceText);
    const auto trace = app::report::ReadTrace(in);
    return app::report::ReportPage(trace, app::report::ReadStory(trace), "one_day.jsonl");
}

TEST(ReportFigures, AgreeWithThePrintedSummaryFromTheRecordsAlone) {
    const auto printed = PrintedFigures(ReadText(kPrinted));
    // Two figures each for days, vehicles, arrests and warnings with errors make 8, four ad lines
    // of three make 12, and five single ones bring it to 25. A changed wording in the summary
    // stops the test here, before it could compare too little.
    ASSERT_EQ(printed.size(), 25u) << "the recorded summary does not read as expected";
    std::string traceText = ReadText(kTrace);
    ASSERT_FALSE(traceText.empty());
    const auto withSummary = PageFigures(PageOf(traceText));

    // Without the summary record the page has only the records to go by.
    const auto last = traceText.rfind("{\"frame\"");
    // Makes sure that the last record is the summary, so that cutting the text at `last` takes
    // away that record and nothing else.
    ASSERT_NE(traceText.find("\"kind\":\"summary\"", last), std::string::npos);
    const auto recordsOnly = PageFigures(PageOf(traceText.substr(0, last)));

    for (const auto& [figure, value] : printed) {
        SCOPED_TRACE(figure);
        ASSERT_EQ(withSummary.count(figure), 1u);
        EXPECT_EQ(withSummary.at(figure).inSummary, value);
        if (figure == "coins" && withSummary.at(figure).fromRecords == "—") {
            // The balance is stored, not traced, until it changes; this play never changed it.
            EXPECT_EQ(withSummary.at(figure).verdict, "");
            continue;
        }
        EXPECT_EQ(withSummary.at(figure).fromRecords, value);
        EXPECT_EQ(withSummary.at(figure).verdict, "agrees");
        // The second page must reach the same value with no summary to copy from, which shows that
        // the figure was worked out from the events.
        ASSERT_EQ(recordsOnly.count(figure), 1u);
        EXPECT_EQ(recordsOnly.at(figure).fromRecords, value);
        EXPECT_EQ(recordsOnly.at(figure).inSummary, "—");
    }
}

TEST(ReportFigures, ThePageHoldsEverySectionAndReachesNothingOutside) {
    const std::string page = PageOf(ReadText(kTrace));
    for (const char* id :
         {"summary", "timeline", "ads", "rewards", "revenue", "analytics", "problems",
          "printed-summary", "fallback-reasons", "milestones", "log-problems"})
        EXPECT_NE(page.find(std::string("id=\"") + id + "\""), std::string::npos) << id;
    // No row of the page may report a disagreement with the summary, including rows that
    // PrintedFigures does not look for.
    EXPECT_EQ(page.find("differs"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("href="), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    std::size_t charts = 0;
    // Searching on from at + 1 steps past the tag just counted; from `at` itself the loop would
    // never end.
    for (auto at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, 8u);  // the timeline, four ad lines, rewards, revenue and analytics
}

}  // namespace
