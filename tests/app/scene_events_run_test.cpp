// The scene events as a player meets them: a play without a network stops under the
// connectivity dialog until the autoplayer turns the phone's network back on, and goes on to the
// end; a day's play sees nightfall with the lamps and the flashlight; a script that switches the
// network reads the time scale in `state`.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "tests/support/script_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class ScenePlay : public ::testing::Test {
  protected:
    int Play(std::vector<std::string> extra) {
        std::vector<std::string> args = {"checkpoint",
                                         "play",
                                         "--quiet",
                                         "--seed",
                                         "7",
                                         "--data",
                                         (folder / "data").string(),
                                         "--trace",
                                         (folder / "t.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err, false);
        errors = err.str();
        return status;
    }
    std::vector<nlohmann::json> Records() const {
        std::vector<nlohmann::json> records;
        std::ifstream in(folder / "t.jsonl");
        for (std::string line; std::getline(in, line);)
            records.push_back(nlohmann::json::parse(line));
        return records;
    }
    // The first narrative line equal to `text`, or nullptr.
    static const nlohmann::json* Said(const std::vector<nlohmann::json>& records,
                                      const std::string& text) {
        for (const auto& r : records)
            if (r["kind"] == "narrative" && r["text"] == text)
                return &r;
        return nullptr;
    }

    testing_support::TempFolder folder;
    std::string errors;
};

TEST_F(ScenePlay, OfflineTheDialogStopsTimeUntilTheNetworkIsSwitchedBackOn) {
    ASSERT_EQ(Play({"--offline", "--days", "1"}), app::kExitOk) << errors;
    const auto records = Records();
    const auto* up = Said(records, "No internet: the connectivity dialog is up and the game stops");
    const auto* switched = Said(records, "Switches the phone's network back on in its settings");
    const auto* back = Said(records, "The network is back: the dialog goes and the game runs on");
    ASSERT_TRUE(up && switched && back);
    // Thirty seconds of the dialog, with scaled time standing still all the while.
    EXPECT_NEAR((*switched)["rt"].get<double>() - (*up)["rt"].get<double>(), 30.0, 0.1);
    EXPECT_NEAR((*back)["t"].get<double>(), (*up)["t"].get<double>(), 0.05);
    // And the play goes on through the day.
    EXPECT_NE(Said(records, "Day 1 completed"), nullptr);
}

TEST_F(ScenePlay, NightFallsWithTheLampsAndTheFlashlightWithinTheFirstDay) {
    ASSERT_EQ(Play({"--days", "1"}), app::kExitOk) << errors;
    const auto records = Records();
    double gameplay = -1.0;
    for (const auto& r : records)
        if (r["kind"] == "scene" && r["name"] == "GameplayFinal 1") {
            gameplay = r["t"].get<double>();
            break;
        }
    ASSERT_GE(gameplay, 0.0);
    const auto* night = Said(records, "Night falls over the checkpoint");
    const auto* lights = Said(records, "The street lamps and the officer's flashlight come on");
    ASSERT_TRUE(night && lights);
    EXPECT_GE((*night)["t"].get<double>() - gameplay, 30.0);
    EXPECT_NEAR((*lights)["t"].get<double>(), (*night)["t"].get<double>(), 0.1);
}

TEST(SceneScript, TheNetworkOnOffOnReadsTimeScaleOneZeroOne) {
    testing_support::ScriptRun run;
    run.Start();
    ASSERT_EQ(run.Run("network on\nframes 2\nstate\nnetwork off\nframes 2\nstate\nnetwork on\n"
                      "frames 2\nstate\n"),
              0)
        << run.Errors();
    std::vector<std::string> scales;
    std::istringstream out(run.Output());
    for (std::string line; std::getline(out, line);)
        if (line.starts_with("time scale: "))
            scales.push_back(line.substr(12));
    EXPECT_EQ(scales, (std::vector<std::string>{"1", "0", "1"}));
}

}  // namespace
