// What the report reads from records that a one-day play without working ad formats never writes:
// shown ads, the reasons of fallbacks, paid values and tROAS totals, wrong decisions.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/report/play_story.hpp"
#include "app/report/summary_check.hpp"
#include "app/report/trace_file.hpp"

namespace {

using app::report::PlayStory;

// One trace line; `fields` is the JSON after the clock and kind.
std::string Line(int frame, double at, const std::string& kind, const std::string& fields) {
    // Doubled braces stand for literal ones, and the kind goes in already quoted. A comma always
    // precedes `fields`, so it must hold at least one JSON member, such as "text":"x"; an empty
    // string would leave a trailing comma and an unreadable record. The one clock value is written
    // as both t and rt, so these plays never have the two clocks drift apart.
    return fmt::format(R"({{"frame":{},"t":{},"rt":{},"kind":"{}",{}}})", frame, at, at, kind,
                       fields) +
           "\n";
}

// The text goes between the quotes unescaped, so it must hold no double quote or backslash of its
// own.
std::string Narrative(int frame, double at, const std::string& text) {
    return Line(frame, at, "narrative", R"("text":")" + text + "\"");
}

// Takes the same two steps as a report made from a file: the text is parsed into a trace, then the
// trace is read into a story. The order of the lines is the order of the events.
PlayStory StoryOf(const std::string& text) {
    std::istringstream in(text);
    return app::report::ReadStory(app::report::ReadTrace(in));
}

TEST(PlayStory, CountsShownAdsByTheSdkFormatAndFallbacksAsTheSummaryDoes) {
    // Four requests with four different ends: INTERSTITIAL is shown, STATIC falls back after a
    // warning, REWARDED falls back after the SDK refuses it, and OPEN_AD is still without an
    // outcome when the records stop.
    const PlayStory story = StoryOf(
        Narrative(10, 1.0, "Ad asked for: INTERSTITIAL") +
        Line(40, 1.5, "ad", R"("call":"opened","format":"interstitial","result":"")") +
        Narrative(40, 1.5, "Ad INTERSTITIAL shown") + Narrative(50, 2.0, "Ad asked for: STATIC") +
        Line(50, 2.0, "log", R"("level":"info","text":"------ REQUESTING STATIC AD -------")") +
        Line(50, 2.0, "log", R"("level":"warning","text":"No ad to show.")") +
        Line(51, 2.1, "log", R"("level":"warning","text":"a later line, not the reason")") +
        Narrative(170, 4.0, "Ad STATIC fell back: none was shown") +
        Narrative(200, 5.0, "Ad asked for: REWARDED") +
        Line(210, 5.2, "ad",
             R"("call":"show-failed","format":"rewarded","result":"The ad has expired.")") +
        Narrative(320, 7.0, "Ad REWARDED fell back: none was shown") +
        Narrative(330, 7.5, "Ad asked for: OPEN_AD"));

    const auto totals = story.AdLineTotals();
    // Entry 0 adds up the INTERSTITIAL request of frame 10 and the STATIC one of frame 50, which
    // gives 2 asked for, 1 shown and 1 fallen back. Entry 1 holds REWARDED and entry 3 OPEN_AD.
    EXPECT_EQ(totals[0].requested, 2);  // static and interstitial share a line
    EXPECT_EQ(totals[0].shown, 1);
    EXPECT_EQ(totals[0].fellBack, 1);
    EXPECT_EQ(totals[1].fellBack, 1);
    EXPECT_EQ(totals[3].requested, 1);
    EXPECT_EQ(totals[3].fellBack, 1);  // asked for and not shown, outcome or not
    // Unlike the totals, the requests stay separate and in the order they were asked for, so the
    // indexes below follow the script above. The size is asserted first because indexing past the
    // end would be undefined.
    ASSERT_EQ(story.adRequests.size(), 4u);
    EXPECT_EQ(story.adRequests[1].reason, "No ad to show.");  // the warning over the banner
    // A refusal by the SDK comes from an ad record and not from the log, and the prefix tells the
    // two sources apart.
    EXPECT_EQ(story.adRequests[2].reason, "ad SDK: The ad has expired.");
    EXPECT_FALSE(story.adRequests[3].shown.has_value());
}

TEST(PlayStory, AttributesEachSentTroasTotalToTheFormatWhoseStoreGoesBackToZero) {
    // The analytics record names a network and a value but no format. What ties it to INTERSTITIAL
    // is the settings record after it, which puts that format's store back to 0. The banner
    // payment in between is there to catch a reader that credits the send to the wrong format.
    const PlayStory story = StoryOf(
        Line(1, 1.0, "ad", R"("call":"paid","format":"interstitial","result":"4000 USD Precise")") +
        Line(1, 1.0, "settings", R"("key":"tROASINTERSTITIAL","value":"0.004")") +
        Line(2, 2.0, "ad", R"("call":"paid","format":"banner","result":"9000 USD Estimated")") +
        Line(2, 2.0, "settings", R"("key":"tROASBANNER","value":"0.009")") +
        Line(3, 3.0, "ad", R"("call":"paid","format":"interstitial","result":"8000 USD Precise")") +
        Line(
            3, 3.0, "analytics",
            R"("channel":"service","name":"paid_ad_impressions_new","params":{"currency":"USD","network":"HarborMediationAdapter","precision":"Precise","value":0.012})") +
        Line(3, 3.0, "settings", R"("key":"tROASINTERSTITIAL","value":"0")"));

    ASSERT_EQ(story.paid.size(), 3u);
    // Paid results are in millionths of the currency: the interstitials bring 4000 + 8000 = 12000
    // micros, which is the 0.012 sent in frame 3.
    EXPECT_EQ(story.paid[2].micros, 8000);
    EXPECT_EQ(story.paid[2].currency, "USD");
    ASSERT_EQ(story.troasSends.size(), 1u);
    EXPECT_EQ(story.troasSends[0].format, "INTERSTITIAL");
    EXPECT_DOUBLE_EQ(story.troasSends[0].value, 0.012);
    EXPECT_EQ(story.troasSends[0].network, "HarborMediationAdapter");
    // The banner's store was not sent, so its last value stays at 0.009 while the interstitial's
    // ends at 0.
    EXPECT_DOUBLE_EQ(story.troas.at("BANNER").back().value, 0.009);
    EXPECT_DOUBLE_EQ(story.troas.at("INTERSTITIAL").back().value, 0.0);
}

TEST(PlayStory, JudgesEachDecisionByTheDocumentChecksBeforeIt) {
    auto check = [](int frame, double at, const char* result) {
        return Line(
            frame, at, "log",
            fmt::format(R"("level":"info","text":"Document check: Name 'A' and Name 'B': {}")",
                        result));
    };
    auto decide = [](int frame, double at, bool accept) {
        // The four braces after params come out as an empty JSON object, since each doubled brace
        // prints one.
        return Line(frame, at, "analytics",
                    fmt::format(R"("channel":"service","name":"{}","params":{{}})",
                                accept ? "Accepted_Car_Documents" : "Rejected_Car_Documents"));
    };
    // The vehicle's number is read back from this path, so the text has to keep the Vehicle{} part
    // where the scene has it.
    auto waits = [](int frame, double at, int vehicle) {
        return Line(
            frame, at, "log",
            fmt::format(
                R"("level":"info","text":"Vehicle 'Days/Day1/Checkpoint/Queue/Vehicle{}/vigo-1.1' waits at the checkpoint")",
                vehicle));
    };
    // Each car follows the order waits, check, decide, because a decision is judged by what came
    // since its vehicle arrived. The four cars are a match accepted, a mismatch accepted, a
    // mismatch rejected, and a rejection with no check at all.
    const PlayStory story =
        StoryOf(Narrative(1, 0.5, "Day 1 of 5 begins") + waits(2, 1, 1) + check(3, 1.1, "Match!") +
                decide(4, 1.2, true) + waits(5, 2, 2) + check(6, 2.1, "Mismatch!") +
                decide(7, 2.2, true) + waits(8, 3, 3) + check(9, 3.1, "Mismatch!") +
                decide(10, 3.2, false) + waits(11, 4, 4) + decide(12, 4.2, false));

    ASSERT_EQ(story.decisions.size(), 4u);
    // Correct() gives an optional, and an empty one equals neither true nor false, so these
    // comparisons also fail when no verdict was reached.
    EXPECT_EQ(story.decisions[0].Correct(), true);
    EXPECT_EQ(story.decisions[1].Correct(), false);  // accepted papers that disagree
    EXPECT_EQ(story.decisions[1].vehicle, 2);
    EXPECT_EQ(story.decisions[1].day, 1);
    EXPECT_EQ(story.decisions[1].mismatch, "Name 'A' and Name 'B': Mismatch!");
    EXPECT_EQ(story.decisions[2].Correct(), true);
    EXPECT_FALSE(story.decisions[3].Correct().has_value());  // no papers were read

    // A summary that judges the play is checked line by line.
    const std::string summary = Line(
        13, 5.0, "summary",
        R"x("lines":["Summary of the play","  decisions            4 (2 correct, 1 wrong)"],"accepted":2,"rejected":2)x");
    // The same four cars with the summary record at the end. Its 2 correct and 1 wrong add up to 3
    // of the 4 decisions, as the last one has no verdict.
    const auto checks = app::report::CheckAgainstSummary(
        StoryOf(Narrative(1, 0.5, "Day 1 of 5 begins") + waits(2, 1, 1) + check(3, 1.1, "Match!") +
                decide(4, 1.2, true) + waits(5, 2, 2) + check(6, 2.1, "Mismatch!") +
                decide(7, 2.2, true) + waits(8, 3, 3) + check(9, 3.1, "Mismatch!") +
                decide(10, 3.2, false) + waits(11, 4, 4) + decide(12, 4.2, false) + summary));
    int judged = 0;
    for (const auto& c : checks) {
        if (c.figure == "decisions correct" || c.figure == "decisions wrong" ||
            c.figure == "vehicles accepted") {
            EXPECT_EQ(c.Agrees(), true) << c.figure;
            ++judged;
        }
    }
    // Without this count the loop would pass even if none of the three figures were among the
    // checks.
    EXPECT_EQ(judged, 3);
}

}  // namespace
