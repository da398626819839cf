// `checkpoint play` with a trace: the ad controller's start-up in the order it happens, online
// against the run's own loopback endpoint, offline, and with the addresses of a config file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "app/exit_status.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the real command in this process and judges it by the trace it leaves in the test's own
// folder. Play has to finish before Narrative or Lines is called, because both read the trace file
// afresh from disk.
class PlayStartup : public ::testing::Test {
  protected:
    // Plays in this process with a trace; returns the exit status.
    int Play(std::vector<std::string> extra = {}) {
        // One day is enough: the start-up is over long before the first day ends.
        std::vector<std::string> args = {"play",    "--quiet",
                                         "--days",  "1",
                                         "--data",  (folder / "data").string(),
                                         "--trace", (folder / "t.jsonl").string()};
        // Extra arguments follow the fixed ones, so a test can add options such as --offline
        // without repeating the rest.
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = testing_support::RunCommand(std::move(args));
        // Kept for the failure messages of the assertions, and for the test that expects a refusal
        // and reads its wording.
        errors = run.err;
        return run.status;
    }
    std::vector<std::string> Narrative() const {
        std::vector<std::string> lines;
        std::ifstream in(folder / "t.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            // Each line of the trace is a complete JSON document. A malformed line throws and
            // fails the test, and since the record is const, the lookup below requires every
            // record to have a kind.
            const auto r = nlohmann::json::parse(line);
            if (r["kind"] == "narrative")
                lines.push_back(r["text"]);
        }
        return lines;
    }
    // Gives the log records' text without their level, so an error line and an information line
    // look alike to the callers.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(folder / "t.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const auto r = nlohmann::json::parse(line);
            if (r["kind"] == "log")
                lines.push_back(r["text"]);
        }
        return lines;
    }
    // `expected` appear in `lines` in this order (other lines may come between).
    static void ExpectInOrder(const std::vector<std::string>& lines,
                              const std::vector<std::string>& expected) {
        // The search resumes where the last match ended, which is what enforces the order.
        auto at = lines.begin();
        for (const auto& line : expected) {
            at = std::find(at, lines.end(), line);
            // The assertion leaves only this helper, not the calling test, and it also guarantees
            // that the step below never moves past the end.
            ASSERT_NE(at, lines.end()) << "missing, or out of order: " << line << "\nin "
                                       << ::testing::PrintToString(lines);
            // Stepping over the match means that a line expected twice must also occur twice.
            ++at;
        }
    }

    testing_support::TempFolder folder;
    std::string errors;
};

// The address that the default configuration checks. It is part of the expected log text, so
// changing that default breaks these tests.
const std::string kPing = "http://checkpoint.localhost/ping";

TEST_F(PlayStartup, ShowsTheWholeStartUpInOrder) {
    // Checked first because the trace says little about start-up if the command itself failed; the
    // captured error output explains why.
    ASSERT_EQ(Play(), app::kExitOk) << errors;
    ExpectInOrder(Lines(), {
                               "=============== Checking Internet at " + kPing + " ===============",
                               "=============== Working Internet at " + kPing + " ===============",
                               "------Internet Available------",
                               "Ad Service gathering consent.",
                               "Gathering consent.",
                               "Ad Service consent updated",
                               "Ad Service Initializing.",
                               "------ Adapter: HarborMediationAdapter is initialized. ------",
                               "------ ADS INITIALIZING COMPLETED SUCCESSFULLY -------",
                               "------ Full-screen ads may be shown from now on -------",
                               "------ REQUESTING INTERSITIAL AD -------",
                               "Loading interstitial ad.",
                               "------ REQUESTING STATIC AD -------",
                               "Loading static ad.",
                           });
}

TEST_F(PlayStartup, OfflineShowsTheNoInternetPath) {
    // The failed consent update is an error line the game writes by design: no engine fault.
    ASSERT_EQ(Play({"--offline"}), app::kExitOk) << errors;
    const auto lines = Lines();
    // Consent is asked for even without a connection. It is the failed consent, checked below,
    // after which the ads must not start initializing.
    ExpectInOrder(lines, {
                             "=============== Checking Internet at " + kPing + " ===============",
                             "=============== Failed Internet at " + kPing + " ===============",
                             "------No Internet Available------",
                             "Ad Service gathering consent.",
                             "Gathering consent.",
                         });
    // Only the fixed beginning is matched, leaving the wording of the error itself free.
    EXPECT_THAT(lines, Contains(HasSubstr("Failed to gather consent with error: ")));
    EXPECT_THAT(lines, Not(Contains("Ad Service Initializing.")));
}

TEST_F(PlayStartup, AConfigFileReplacesTheAddresses) {
    // The empty list replaces the default one instead of being merged with it. With no address to
    // try, no check is logged and the game takes the no-internet path.
    const auto config = folder.Write("c.json", R"({"network": {"pingAddresses": []}})");
    ASSERT_EQ(Play({"--config", config.string()}), app::kExitOk) << errors;
    const auto lines = Lines();
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Checking Internet"))));
    EXPECT_THAT(lines, Contains("------No Internet Available------"));
}

TEST_F(PlayStartup, ABadAddressInTheConfigIsRefusedBeforeTheRun) {
    const auto config = folder.Write("c.json", R"({"network": {"pingAddresses": ["nowhere"]}})");
    // The refusal is a usage error, and its message gives the path of the faulty entry, with index
    // 0 for the first address in the list.
    EXPECT_EQ(Play({"--config", config.string()}), app::kExitUsage);
    EXPECT_THAT(errors, HasSubstr("network.pingAddresses[0]"));
}

// --- The remote configuration ------------------------------------------------------------------

TEST_F(PlayStartup, FetchesTheEmbeddedConfigurationAndTheDefaultDevicePassesItsCheck) {
    ASSERT_EQ(Play(), app::kExitOk) << errors;
    const auto lines = Lines();
    // The fetched configuration and the device check must both come after the connection is found
    // and before consent is gathered.
    ExpectInOrder(lines, {"------Internet Available------", "Fetch completed successfully!",
                          "<color=Green><b>Cloud Online Json Activated</b></color>",
                          "========== Android OS 10 Detected =============",
                          "Ad Service gathering consent."});
    // The line goes on with a time that differs from run to run, so only its beginning is matched.
    EXPECT_THAT(lines, Contains(HasSubstr("Remote data loaded and ready (last fetch time ")));
    // This is the shared ending of the memory, graphics and battery lines, so one check rules out
    // all three.
    EXPECT_THAT(lines, Not(Contains(HasSubstr(" than threshold"))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("rejected"))));

    // Every accepted and every turned-back vehicle asks for an interstitial, by its switch.
    const auto story = Narrative();
    EXPECT_THAT(story, Contains("Remote configuration fetched: 24 values, 19 switches on; device "
                                "settings from the game's own document"));
    int decided = 0;
    // Starts at 1 because each decision is compared with the narrative line directly before it.
    for (std::size_t i = 1; i < story.size(); ++i) {
        if (story[i].starts_with("Vehicle ") &&
            (story[i].ends_with(" accepted") || story[i].ends_with(" turned back"))) {
            ++decided;
            EXPECT_EQ(story[i - 1], "Ad asked for: INTERSTITIAL") << story[i];
        }
    }
    // Without this count the loop would pass even if no vehicle had been decided at all.
    EXPECT_EQ(decided, 6);
}

TEST_F(PlayStartup, AFailedFetchOnAnEmptyDeviceChecksItWithTheShippedDocument) {
    // Zero for memory, graphics and battery puts the device below all three thresholds, whose
    // lines are expected further down. The failed fetch makes the log name the local document
    // where a successful one names the online document.
    const auto config = folder.Write("c.json", R"({"remoteConfig": {"fetch": "failure"},
                      "device": {"systemMemoryMB": 0, "graphicsMemoryMB": 0, "batteryLevel": 0}})");
    ASSERT_EQ(Play({"--config", config.string()}), app::kExitOk) << errors;
    const auto lines = Lines();
    ExpectInOrder(lines, {"Fetch encountered an error.",
                          "<color=Red><b>Cloud Local Json Activated</b></color>",
                          "========== Android OS 10 Detected =============",
                          "========== Android OS 10 Has low Ram than threshold =============",
                          "========== Android OS 10 Has low Graphics than threshold =============",
                          "========== Android OS 10 Has low Battery than threshold =============",
                          "Ad Service gathering consent.", "Fetch failed for unknown reason"});
    // Limited by its battery: the ads start, but no full-screen ad is loaded.
    EXPECT_THAT(lines, Contains("------ ADS INITIALIZING COMPLETED SUCCESSFULLY -------"));
    EXPECT_THAT(lines, Not(Contains("------ Full-screen ads may be shown from now on -------")));
    // No switch is on without the fetched values: nothing asks for an interstitial on a decision.
    EXPECT_THAT(Narrative(), Not(Contains("Ad asked for: INTERSTITIAL")));
}

TEST_F(PlayStartup, APendingFetchPlaysOnWithoutAds) {
    // A pending fetch still logs that it completed, so that line alone does not mean values
    // arrived; the pending line after it decides. The run must end normally although consent is
    // never gathered.
    const auto config = folder.Write("c.json", R"({"remoteConfig": {"fetch": "pending"}})");
    ASSERT_EQ(Play({"--config", config.string()}), app::kExitOk) << errors;
    const auto lines = Lines();
    ExpectInOrder(lines, {"Fetch completed successfully!", "Latest Fetch call still pending."});
    EXPECT_THAT(lines, Contains(HasSubstr("still pending: the ad SDK is not initialized")));
    EXPECT_THAT(lines, Not(Contains("Ad Service gathering consent.")));
    EXPECT_THAT(Narrative(),
                Contains("Remote configuration fetch still pending: no ads in this run"));
}

TEST_F(PlayStartup, TwoLowMemoryWarningsTrimOnceAndTheReportSaysSo) {
    // The two warnings follow each other with no wait between them, so the second arrives when the
    // first has just been handled. The waits before and after add up to 20 seconds.
    const auto script = folder.Write("s.txt", "wait 4\nlow-memory\nlow-memory\nwait 16\n");
    std::vector<std::string> args = {"checkpoint",    "run",
                                     script.string(), "--quiet",
                                     "--data",        (folder / "data").string(),
                                     "--trace",       (folder / "t.jsonl").string()};
    // Holds pointers into the strings of args, so args must stay alive and unchanged until the
    // command returns.
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), in, out, err, false),
              app::kExitOk)
        << err.str();
    const auto lines = Lines();
    // Contains would also accept two such lines; counting proves that the second warning did not
    // trim again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "---------Device is on Low Memory Settings---------"),
              1);
    // Read again here because Lines drops everything but log records, and the report is an
    // analytics record.
    std::ifstream trace(folder / "t.jsonl");
    std::string line;
    std::vector<std::string> reports;
    while (std::getline(trace, line)) {
        const auto r = nlohmann::json::parse(line);
        // The kind is tested first so that the name is looked up only on analytics records; other
        // kinds need not have one.
        if (r["kind"] == "analytics" && r["name"] == "Device_Settings")
            reports.push_back(r["params"].dump());
    }
    // Stops the test before the first element is read if no report was written.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("TrimMemory"));
}

}  // namespace
