// A console run through the full-screen ads as a player meets them: the interstitial asked for by
// the menu's Play control, shown after its count-down and closed with a tap on its close control;
// then two returns to the game, of which the first shows nothing and the second the app-open ad.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_run.hpp"

namespace {

// The log lines of the run, in order.
std::vector<std::string> LogLines(const testing_support::ScriptRun& run) {
    std::vector<std::string> lines;
    for (const auto& r : run.TraceRecords())
        if (r["kind"] == "log")
            lines.push_back(r["text"].get<std::string>());
    return lines;
}

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line,
                    std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return lines.size();
}

TEST(FullScreenAdsScript, TheFirstReturnAfterAnInterstitialShowsNothingAndTheNextTheAppOpenAd) {
    testing_support::ScriptRun run;
    run.Start();
    const int status = run.Run(R"(fill interstitial on
fill app_open on
wait 26
tap MenuCanvas/Play
wait 20
tap AdScreen/Ad/Close
wait 2
focus off
focus on
wait 2
focus off
focus on
wait 1
)");
    ASSERT_EQ(status, 0) << run.Errors();
    const auto lines = LogLines(run);
    const std::size_t shown = IndexOf(lines, "Interstitial ad full screen content opened.");
    const std::size_t closed = IndexOf(lines, "Interstitial ad full screen content closed.", shown);
    const std::size_t first =
        IndexOf(lines, "=============== GAME UNPAUSED ===================", closed);
    const std::size_t second =
        IndexOf(lines, "=============== GAME UNPAUSED ===================", first + 1);
    ASSERT_LT(second, lines.size());
    EXPECT_LT(IndexOf(lines, "Loading interstitial ad.", closed), first);  // reloaded on close
    EXPECT_EQ(IndexOf(lines, "Showing app open ad.", first),
              IndexOf(lines, "Showing app open ad.", second));
    EXPECT_LT(IndexOf(lines, "Showing app open ad.", second), lines.size());
    EXPECT_LT(IndexOf(lines, "App open ad full screen content opened.", second), lines.size());
    // The ad's page is up over the game with its backdrop.
    EXPECT_NE(run.Engine().FindByPath("AdController/BlackScreen"), nullptr);
    EXPECT_TRUE(run.Engine().FindByPath("AdController/BlackScreen")->ActiveSelf());
    EXPECT_TRUE(run.Engine().FindByPath("AdScreen/Ad")->ActiveSelf());
}

}  // namespace
