// A console script plays the first day at the checkpoint of "GameplayFinal 1": six vehicles
// called up with the lever, accepted or rejected with the on-screen controls, then the officer
// walks into the end-of-day volume and the second day begins. The trace tells the road of every
// vehicle, in order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "ads/ad_types.hpp"
#include "app/app.hpp"
#include "app/console/console.hpp"
#include "app/console/standard_commands.hpp"
#include "app/exit_status.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct Road {
    std::string vehicle;  // below Days/Day1/Checkpoint/Queue
    bool accept;
    double approach;  // seconds the script waits for it to arrive
};

// Day 1's queue: the truck is fourth; vehicles three and six are turned back.
const std::vector<Road> kDay = {
    {"Vehicle1/vigo-1.1", true, 2.5},  {"Vehicle2/vigo-1.1", true, 3.8},
    {"Vehicle3/vigo-1.1", false, 5.0}, {"Vehicle4/truker", true, 6.8},
    {"Vehicle5/vigo-1.1", true, 8.4},  {"Vehicle6/vigo-1.1", false, 9.7},
};

constexpr const char* kOpening = "scene \"GameplayFinal 1\"\nframes 2\n";

std::string Script() {
    std::ostringstream script;
    for (std::size_t i = 0; i < kDay.size(); ++i) {
        const auto& road = kDay[i];
        script << "# vehicle " << i + 1 << "\npress F\nrelease F\nwait " << road.approach << "\n";
        if (road.accept)
            script << "click Days/Day1/CheckpointControls/Accept\nwait 2.5\n";
        else
            script << "click Days/Day1/CheckpointControls/Reject\nwait 10.5\n";
    }
    script << "# the end of the day\ncall Officer Teleport -12 0 -8\nwait 11.5\n";
    return script.str();
}

// What the trace should tell: for each vehicle the pull (its report and the two log lines), the
// arrival, the decision (with the ad asked for an accept, its switch being on), the re-boarding,
// the drive away or back, and the removal; after the last, that all have gone; then the end of
// the day.
std::vector<std::string> Expected() {
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < kDay.size(); ++i) {
        const auto& road = kDay[i];
        const std::string vehicle = "'Days/Day1/Checkpoint/Queue/" + road.vehicle + "'";
        const std::string digit = std::to_string(i) + "1";
        expected.push_back("event: Current Day_01_Pulled Lever_" + digit);
        expected.push_back("info: Current_Day_is____01");
        expected.push_back("info: Current_Car_is____" + digit);
        expected.push_back("info: Vehicle " + vehicle + " waits at the checkpoint");
        if (road.accept) {
            expected.push_back("ShowAd INTERSTITIAL");
            expected.push_back("event: Accepted_Car_Documents");
        } else {
            expected.push_back("event: Rejected_Car_Documents");
        }
        expected.push_back("info: Driver 'Days/Day1/Checkpoint/Queue/" + road.vehicle +
                           "/Driver' is back in the vehicle");
        expected.push_back("info: Vehicle " + vehicle +
                           (road.accept ? " is accepted and drives on" : " is turned back"));
        expected.push_back("event: Car_Disappear" + std::to_string(i));
        expected.push_back("info: Vehicle " + vehicle + " leaves the queue");
    }
    expected.push_back("event: All_Vehicles_Deactivated");
    expected.push_back("warning: All vehicles have been deactivated.");
    expected.push_back("event: Day_01_Training_Complete");
    // The end of the day asks for the timed interstitial (its switch is on by default).
    expected.push_back("ShowAd INTERSTITIAL");
    expected.push_back("event: Contraband_Day_01_Start");
    return expected;
}

bool OnTheRoad(const std::string& text) {
    for (const char* part : {"Current_Day_is", "Current_Car_is", "waits at the checkpoint",
                             "is accepted and drives on", "is turned back", "leaves the queue",
                             "back in the vehicle", "All vehicles have been"})
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

class CheckpointDayScript : public ::testing::Test {
  protected:
    CheckpointDayScript() {
        app::AppOptions options;
        options.dataDir = folder / "data";
        options.traceFile = tracePath;
        // A script taps no ad's close control: each interstitial closes by itself once it has
        // run, as a simple SDK's would, so that the next accept's can show.
        const auto config = app::AppConfig::FromText(
            R"({"ads": {"interstitial": {"userCloses": false}}})", "the test");
        run = std::make_unique<app::App>(std::move(options), config, narrative);
        // Half the default frame rate: the same script, half the frames to step.
        run->GetEngine().SetFrameTime(1.0 / 30.0);
        // Accepts ask for an interstitial, rejects do not.
        auto* remote = run->GetEngine().GetSystem<platform::RemoteConfigService>();
        remote->SetValue("Accepted_Car_Ad_Active", true);
        remote->SetValue("Reject_Car_Ad_Active", false);
        console = std::make_unique<app::Console>(*run);
        app::AddStandardCommands(*console);
        run->Start();
    }

    // The road records of the trace, in order: analytics events of the queue and the day, the
    // queue's and occupants' lines, and the interstitials asked for.
    std::vector<std::string> RoadInTrace() const {
        std::vector<std::string> road;
        std::ifstream in(tracePath);
        std::string line;
        while (std::getline(in, line)) {
            const auto record = nlohmann::json::parse(line);
            const std::string kind = record["kind"];
            if (kind == "analytics") {
                const std::string name = record["name"];
                if (name.rfind("Crossed_Cars", 0) == 0 || name.rfind("Car_Passed", 0) == 0)
                    continue;  // the line counter's, checked apart
                if (name.find("Car") != std::string::npos ||
                    name.find("Lever") != std::string::npos ||
                    name.find("Vehicles") != std::string::npos || name.rfind("Day_", 0) == 0 ||
                    name.rfind("Contraband_", 0) == 0)
                    road.push_back("event: " + name);
            } else if (kind == "test") {
                road.push_back(record["text"].get<std::string>());
            } else if (kind == "log") {
                const std::string text = record["text"];
                if (OnTheRoad(text))
                    road.push_back(record["level"].get<std::string>() + ": " + text);
            }
        }
        return road;
    }

    // The error lines of the trace, for a failure to show.
    std::string ErrorsInTrace() const {
        std::string errors;
        std::ifstream in(tracePath);
        std::string line;
        while (std::getline(in, line)) {
            const auto record = nlohmann::json::parse(line);
            if (record["kind"] == "log" && record["level"] == "error")
                errors += record["text"].get<std::string>() + "\n";
        }
        return errors;
    }

    testing_support::TempFolder folder;
    std::filesystem::path tracePath = folder / "trace.jsonl";
    std::ostringstream narrative;
    std::ostringstream err;
    std::unique_ptr<app::App> run;
    std::unique_ptr<app::Console> console;
};

int RunScript(app::Console& console, const std::string& script, std::ostream& err) {
    std::istringstream in(script);
    std::ostringstream out;
    return console.Run(in, out, err, false);
}

TEST_F(CheckpointDayScript, EveryVehicleTakesItsRoadInOrderAndTheDayEnds) {
    ASSERT_EQ(RunScript(*console, kOpening, err), app::kExitOk) << err.str();
    auto& engine = run->GetEngine();
    // The ad requests go into the trace beside the rest, as the run's summary counts them.
    auto* controller = ads::LiveAdController();
    ASSERT_NE(controller, nullptr);
    const auto requests = controller->onShowAd.AddListener([&engine](ads::AdType type) {
        engine.TraceRecord("test", {{"text", "ShowAd " + std::string(ads::Name(type))}});
    });
    ASSERT_EQ(RunScript(*console, Script(), err), app::kExitOk) << err.str();
    // Enough vehicles crossed the line: the way to the end of the day was shown.
    EXPECT_TRUE(engine.FindByPath("Arrow")->ActiveSelf());
    EXPECT_FALSE(engine.FindByPath("Days/Day1")->ActiveSelf());
    EXPECT_TRUE(engine.FindByPath("Days/Day2")->ActiveSelf());
    const auto errors = run->GetSummary().errors;
    run.reset();  // flushes the trace
    EXPECT_EQ(errors, 0u) << ErrorsInTrace();

    EXPECT_THAT(RoadInTrace(), ::testing::ElementsAreArray(Expected()));
}

}  // namespace
