// A whole play with the timed-ad switches set as the remote configuration would bring them: the
// session milestones come at their real-time minute, each once, and the countdown runs out every
// cycle plus one second, as many times as the summary counts.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/app_config.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/play_summary.hpp"
#include "app/play_watch.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

struct Played {
    std::vector<std::pair<double, std::string>> narrative;  // real seconds, text
    std::vector<std::pair<double, std::string>> scaled;     // the same lines in scaled seconds
    std::vector<std::string> logs;
    std::vector<std::string> events;
    std::string summary;
    bool finished = false;

    std::vector<double> TimesOf(const std::string& text) const { return Find(narrative, text); }
    // The countdown counts scaled time, so the pauses of the play stretch it in real time.
    std::vector<double> ScaledTimesOf(const std::string& text) const { return Find(scaled, text); }

    static std::vector<double> Find(const std::vector<std::pair<double, std::string>>& lines,
                                    const std::string& text) {
        std::vector<double> times;
        for (const auto& [t, line] : lines)
            if (line == text)
                times.push_back(t);
        return times;
    }
};

Played PlayWith(bool on60, bool on80, bool on120, std::optional<int> days) {
    testing_support::TempFolder folder;
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.quiet = true;
    options.traceFile = folder / "trace.jsonl";
    std::ostringstream out;
    Played played;
    {
        app::App app(options, app::AppConfig(), out);
        auto* remote = app.GetEngine().GetSystem<platform::RemoteConfigService>();
        remote->SetValue("Ad_60_Sec_Ad", on60);
        remote->SetValue("Ad_80_Sec_Ad", on80);
        remote->SetValue("Ad_120_Sec_Ad", on120);
        auto& player = app::Autoplayer::Attach(app, {days});
        const auto& watch = app::PlayWatch::Attach(app);
        app.Start();
        app.RunUntilQuit(2 * 60 * 60);
        played.finished = player.Result().finished;
        std::ostringstream summary;
        app::PlaySummary::Gather(app, player.Result(), watch).Print(summary);
        played.summary = summary.str();
    }
    std::ifstream trace(options.traceFile->string());
    std::string line;
    while (std::getline(trace, line)) {
        const auto record = nlohmann::json::parse(line);
        const auto kind = record["kind"].get<std::string>();
        if (kind == "narrative") {
            played.narrative.emplace_back(record["rt"].get<double>(), record["text"]);
            played.scaled.emplace_back(record["t"].get<double>(), record["text"]);
        } else if (kind == "log")
            played.logs.push_back(record["text"]);
        else if (kind == "analytics")
            played.events.push_back(record["name"]);
    }
    return played;
}

constexpr const char* kRunsOut = "The timed-ad countdown runs out";

void ExpectEvery(const std::vector<double>& times, double period) {
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], period, 0.05) << "cycle " << i;
}

TEST(TimedAdsPlay, AllSwitchesOnGivesAnAdEverySixtyOneSecondsAndEachMilestoneOnce) {
    const Played played = PlayWith(true, true, true, std::nullopt);
    ASSERT_TRUE(played.finished) << played.summary;

    const auto two = played.TimesOf("Session time reported: Session_2_Minutes");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_GE(two[0], 120.0);
    EXPECT_LE(two[0], 124.0);
    const auto five = played.TimesOf("Session time reported: Session_5_Minutes");
    ASSERT_EQ(five.size(), 1u);
    EXPECT_GE(five[0], 300.0);
    EXPECT_LE(five[0], 310.0);

    const auto runsOut = played.TimesOf(kRunsOut);
    ASSERT_GE(runsOut.size(), 5u);
    // The countdown starts again with each load of the gameplay scene (the play goes home to the
    // menu once); its cycle is measured over the first stay.
    const auto gameplay = played.ScaledTimesOf("Scene \"GameplayFinal 1\"");
    ASSERT_GE(gameplay.size(), 1u);
    auto runsOutScaled = played.ScaledTimesOf(kRunsOut);
    if (gameplay.size() > 1)
        std::erase_if(runsOutScaled, [&](double t) { return t >= gameplay[1]; });
    ASSERT_GE(runsOutScaled.size(), 2u);
    EXPECT_NEAR(runsOutScaled[0] - gameplay[0], 60.0, 0.05);
    ExpectEvery(runsOutScaled, 61.0);
    // Each run-out asks for an interstitial in the same frame and reports it.
    for (const double t : runsOut) {
        const auto asked = std::find(played.narrative.begin(), played.narrative.end(),
                                     std::make_pair(t, std::string("Ad asked for: INTERSTITIAL")));
        EXPECT_NE(asked, played.narrative.end()) << t;
    }
    EXPECT_EQ(std::count(played.events.begin(), played.events.end(),
                         "Showing_Ad_After___Completed Timer"),
              static_cast<long>(runsOut.size()));
    EXPECT_THAT(played.summary,
                HasSubstr("timed ads asked for  " + std::to_string(runsOut.size()) + "\n"));
    // The summary counts the rungs the play reached, however long it ran, and names the last.
    constexpr std::string_view kReported = "Session time reported: ";
    std::vector<std::string> rungs;
    for (const auto& [t, text] : played.narrative)
        if (text.starts_with(kReported))
            rungs.push_back(text.substr(kReported.size()));
    ASSERT_GE(rungs.size(), 2u);
    EXPECT_THAT(played.summary, HasSubstr(fmt::format("session milestones   {} (last {})",
                                                      rungs.size(), rungs.back())));
}

TEST(TimedAdsPlay, WithTheSixtySwitchOffTheCycleIsEightyOneSeconds) {
    const Played played = PlayWith(false, true, true, 2);
    const auto runsOut = played.ScaledTimesOf(kRunsOut);
    ASSERT_GE(runsOut.size(), 2u);
    ExpectEvery(runsOut, 81.0);
}

TEST(TimedAdsPlay, AllSwitchesOffDisableTheCountdown) {
    const Played played = PlayWith(false, false, false, 1);
    EXPECT_TRUE(played.TimesOf(kRunsOut).empty());
    EXPECT_EQ(std::count(played.logs.begin(), played.logs.end(),
                         "All Ad timers are off. Timer and ads are disabled."),
              1);
    EXPECT_TRUE(std::none_of(played.events.begin(), played.events.end(), [](const auto& name) {
        return name.starts_with("Showing_Ad_After___");
    }));
    EXPECT_THAT(played.summary, HasSubstr("timed ads asked for  0\n"));
}

}  // namespace
