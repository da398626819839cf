// Runs the built `checkpoint` executable as a user would, and reads its exit status and trace.

#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/support/started_program.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

// Status is the exit code, or -1 when the program did not start or was ended by a signal, so a
// crash cannot pass for a normal exit.
struct Process {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, not an error, so a missing trace turns up
// later as an empty list of records.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Starts the executable directly (no shell) with its output sent to files in `folder`.
Process RunCheckpoint(const testing_support::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), CHECKPOINT_BINARY);
    const auto outPath = folder / "stdout.txt";
    const auto errPath = folder / "stderr.txt";
    const pid_t pid = testing_support::StartProgram(args, {.out = outPath, .err = errPath});
    Process process;
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << CHECKPOINT_BINARY;
        return process;
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    process.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    process.out = ReadFile(outPath);
    process.err = ReadFile(errPath);
    return process;
}

std::vector<nlohmann::json> TraceOf(const std::filesystem::path& path) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(ReadFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a malformed line parses to a discarded value, which is not
        // an object. The check below then reports the line and reading goes on.
        records.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_TRUE(records.back().is_object()) << "not a JSON record: " << line;
    }
    return records;
}

TEST(EndToEnd, RunOfAScriptExitsZeroAndWritesItsTrace) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("play.txt",
                                     "# leave the splash early, then let the game go on\n"
                                     "call SplashLogoScene ChangeScene\n"
                                     "setting \"Last Scene\" \"GameplayFinal 1\"\n"
                                     "wait 2\n"
                                     "state\n");
    const auto trace = folder / "trace.jsonl";
    const auto process =
        RunCheckpoint(folder, {"run", script.string(), "--data", (folder / "data").string(),
                               "--trace", trace.string(), "--seed", "7"});
    EXPECT_EQ(process.status, 0) << process.err;
    // The clock runs at 60 frames a second, so the script's "wait 2" gives 2 x 60 = 120 frames.
    EXPECT_THAT(process.out, HasSubstr("frame: 120\n"));
    EXPECT_THAT(process.out, HasSubstr("Summary: 120 frames"));

    const auto records = TraceOf(trace);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()["kind"], "scene");
    bool settingSeen = false;
    for (const auto& r : records)
        if (r["kind"] == "settings" && r["key"] == "Last Scene" && r["value"] == "GameplayFinal 1")
            settingSeen = true;
    EXPECT_TRUE(settingSeen);
}

// One day of `checkpoint play`, run once for the tests below; seed 1 happens to take every kind of
// step on the first day (doors, drivers, bonnets, coins, arrests and the van).
class PlayOneDay : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testing_support::TempFolder>();
        const auto trace = *folder_ / "t.jsonl";
        process_ =
            RunCheckpoint(*folder_, {"play", "--quiet", "--days", "1", "--seed", "1", "--data",
                                     (*folder_ / "data").string(), "--trace", trace.string()});
        records_ = TraceOf(trace);
    }
    // The tests work on output and records already in memory, so the folder can go once the last
    // one is done.
    static void TearDownTestSuite() { folder_.reset(); }

    static std::vector<std::string> Narrative() {
        std::vector<std::string> lines;
        for (const auto& r : records_)
            if (r["kind"] == "narrative")
                lines.push_back(r["text"]);
        return lines;
    }
    static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(start); }));
    }
    static int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    // Static, because GoogleTest builds a new fixture object for each test while the results of
    // the one run must outlast them.
    static inline std::unique_ptr<testing_support::TempFolder> folder_;
    static inline Process process_;
    static inline std::vector<nlohmann::json> records_;
};

// What `checkpoint play` goes through, by the trace's scene records: the splash for 12 s,
// "Loading" for 8 s, then "MainMenu" until the autoplay presses Play, and the gameplay scene 8 s
// after that press.
TEST_F(PlayOneDay, GoesFromTheSplashThroughTheMenuToTheGameplayScene) {
    EXPECT_EQ(process_.status, 0) << process_.err;

    std::vector<std::string> scenes;
    std::vector<double> at;
    // Stays at -1 if Play is never pressed, which the check against the menu's time then catches.
    double pressed = -1.0;
    for (const auto& r : records_) {
        if (r["kind"] == "scene") {
            scenes.push_back(r["name"]);
            at.push_back(r["t"]);
        }
        if (r["kind"] == "ui" && r["object"] == "MenuCanvas/Play" && r["action"] == "click")
            pressed = r["t"];
    }
    // Stops the test on a mismatch, since the checks below index four entries of `at`, which is
    // filled in step with `scenes`.
    ASSERT_EQ(scenes,
              (std::vector<std::string>{"Splash", "Loading", "MainMenu", "GameplayFinal 1"}));
    // Within a frame of the virtual clock.
    constexpr double frame = 1.0 / 60.0;
    EXPECT_NEAR(at[0], 0.0, frame);
    EXPECT_NEAR(at[1], 12.0, frame);
    EXPECT_NEAR(at[2], 20.0, frame);
    ASSERT_GT(pressed, at[2]);
    EXPECT_NEAR(at[3], pressed + 8.0, frame);
}

TEST_F(PlayOneDay, EveryVehicleIsDecidedEveryAdSettledAndEveryPrisonerTakenToTheCamp) {
    ASSERT_EQ(process_.status, 0) << process_.err;
    const auto lines = Narrative();

    EXPECT_EQ(CountContaining(lines, "waits at the barrier"), 6);
    EXPECT_EQ(CountContaining(lines, " accepted") + CountContaining(lines, " turned back"), 6);
    EXPECT_THAT(process_.out, HasSubstr("vehicles processed   6 ("));
    EXPECT_THAT(process_.out, HasSubstr("days played          1 of 5"));

    // Each ad asked for is followed by its outcome, shown or fallen back.
    for (const std::string format : {"REWARDED", "INTERSTITIAL", "STATIC", "OPEN_AD"}) {
        const int asked = CountStarting(lines, "Ad asked for: " + format);
        EXPECT_EQ(CountStarting(lines, "Ad " + format + " shown") +
                      CountStarting(lines, "Ad " + format + " fell back"),
                  asked)
            << format;
    }

    // The first day is the last one played: whoever was arrested goes to the camp that day.
    const int arrests = CountStarting(lines, "Arrests ");
    ASSERT_GT(arrests, 0);
    EXPECT_EQ(CountStarting(lines, fmt::format("Hands {} prisoner", arrests)), 1);
    EXPECT_THAT(process_.out, HasSubstr(fmt::format("arrests              {} ({} taken to the "
                                                    "labour camp)",
                                                    arrests, arrests)));

    for (const std::string step :
         {"Opens the driver's door", "Orders the driver out", "Sends the driver back to his seat",
          "Opens the bonnet", "Asks for 10 coins", "Drives the police van"})
        EXPECT_GT(CountStarting(lines, step), 0) << step;
    EXPECT_EQ(CountContaining(lines, "to the end of the day"), 1);
    EXPECT_EQ(CountStarting(lines, "Stuck"), 0);
    EXPECT_EQ(lines.back(), "The game asked to quit");
    EXPECT_EQ(CountStarting(lines, "Day 1 completed"), 1);
}

// The report of this play's trace reads every figure it can from the records and sets it beside
// the summary the play recorded: none differs.
TEST_F(PlayOneDay, ItsReportAgreesWithItsSummary) {
    const auto page = *folder_ / "report.html";
    const auto report =
        RunCheckpoint(*folder_, {"report", (*folder_ / "t.jsonl").string(), "-o", page.string()});
    EXPECT_EQ(report.status, 0) << report.err;
    const std::string html = ReadFile(page);
    EXPECT_THAT(html, HasSubstr("figures agree with the summary"));
    EXPECT_THAT(html, HasSubstr("<td class=\"ok\">agrees</td>"));
    EXPECT_EQ(html.find("differs"), std::string::npos);
}

// The banners of the first day: the standard one loads in the menu and comes back after the exit
// panel and the pause, each time as the same view; the native one shows on the panels.
TEST_F(PlayOneDay, BannersComeUpWhereTheScenesAskAndAreCounted) {
    ASSERT_EQ(process_.status, 0) << process_.err;
    int requesting = 0;
    int loaded = 0;
    int bannerReports = 0;
    for (const auto& r : records_) {
        const std::string text = r.value("text", "");
        requesting += text == "------ REQUESTING BANNER AD -------" ? 1 : 0;
        loaded += text == "------ BANNER AD LOADED -------" ? 1 : 0;
        EXPECT_FALSE(text.find("Banner") != std::string::npos && text.ends_with(": not built yet"))
            << text;
        if (r["kind"] == "analytics" && r["name"] == "Ads_Analysis" &&
            r["params"].dump().find("\"BANNER\"") != std::string::npos)
            ++bannerReports;
    }
    EXPECT_GT(requesting, 1);
    EXPECT_EQ(loaded, 1);  // one load: every later show reuses the kept view
    EXPECT_EQ(bannerReports, 1);

    const auto lines = Narrative();
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto exitPanel = at("Opens the exit panel");
    ASSERT_LT(exitPanel, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[exitPanel + 1], "Banner is taken down");
    // The native banner's first load may outlast the second the exit panel is open (its latency
    // is a draw of the SDK's); it comes up on a panel at the latest with the pause.
    EXPECT_GE(CountStarting(lines, "Native banner is up at the bottom right (300x250 dp)"), 1);
    EXPECT_GT(CountStarting(lines, "Banner is up at the top (320x50 dp)"), 1);
    EXPECT_GE(CountStarting(lines, "Native banner is taken down"), 1);
    EXPECT_THAT(process_.out, HasSubstr("banners                  requested  shown     hidden"));
    EXPECT_THAT(process_.out, HasSubstr("standard                       1"));
}

// The first day's story as the play meets it (the cut scene watched, or its skip tapped and the
// rewarded offer falling back, as the seed's draws fall): the cut scene ends at least 3 s after the
// scene loads, then the announcement and the objectives, each narrated.
TEST_F(PlayOneDay, TheOpeningCutSceneTheAnnouncementAndTheObjectivesComeOnTheFirstDay) {
    ASSERT_EQ(process_.status, 0) << process_.err;
    double loaded = -1.0;
    double ended = -1.0;
    int announcements = 0;
    int skips = 0;
    int objectivesDone = 0;
    for (const auto& r : records_) {
        if (r["kind"] == "scene" && r["name"] == "GameplayFinal 1")
            loaded = r["t"];
        if (r["kind"] == "analytics" && r["channel"] == "service") {
            if (r["name"] == "Cutscene_Ended_Level1_Start" && ended < 0.0)
                ended = r["t"];
            announcements += r["name"] == "Day1_First_Announcement_Start" ? 1 : 0;
            skips += r["name"] == "Cutscene_Skipped_Rewarded_Ad" ? 1 : 0;
        }
        if (r["kind"] == "log" && r["text"] == "All objective texts displayed.")
            ++objectivesDone;
    }
    ASSERT_GE(loaded, 0.0);
    ASSERT_GE(ended, 0.0);
    EXPECT_GE(ended - loaded, 3.0);
    EXPECT_EQ(announcements, 1);
    EXPECT_LE(skips, 1);
    EXPECT_EQ(objectivesDone, 1);
    const auto lines = Narrative();
    EXPECT_EQ(CountStarting(lines, "The opening cut scene plays"), 1);
    EXPECT_EQ(CountStarting(lines, "Taps Skip"), skips);
    EXPECT_EQ(CountStarting(lines, "The loudspeaker: "), 1);
    EXPECT_EQ(CountStarting(lines, "Objective: "), 5);
    EXPECT_THAT(process_.out, HasSubstr("announcements 1"));
}

// The third day's storage: its wave is reported on day index 2, with its log line in the same
// frame.
TEST(EndToEnd, TheStorageWaveOfTheThirdDayIsReportedWithItsLogLineInOneFrame) {
    testing_support::TempFolder folder;
    const auto trace = folder / "t.jsonl";
    const auto process =
        RunCheckpoint(folder, {"play", "--quiet", "--days", "3", "--seed", "2", "--data",
                               (folder / "data").string(), "--trace", trace.string()});
    ASSERT_EQ(process.status, 0) << process.err;
    std::vector<long> reported;
    std::vector<long> logged;
    for (const auto& r : TraceOf(trace)) {
        if (r["kind"] == "analytics" && r["channel"] == "service" &&
            r["name"] == "Day_3_Attack_Started_Storage")
            reported.push_back(r["frame"]);
        if (r["kind"] == "log" && r["text"] == "Day_3_Attack_Started")
            logged.push_back(r["frame"]);
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(logged, reported);
    EXPECT_THAT(process.out, HasSubstr("raider waves driven off 1"));
}

// After the second day the autoplayer goes home to the menu, where the rate prompt comes up once
// and is answered with five stars.
TEST(EndToEnd, TheRatePromptComesUpOnceAfterTheSecondDayAndIsAnswered) {
    testing_support::TempFolder folder;
    const auto trace = folder / "t.jsonl";
    const auto process =
        RunCheckpoint(folder, {"play", "--quiet", "--days", "3", "--seed", "1", "--data",
                               (folder / "data").string(), "--trace", trace.string()});
    ASSERT_EQ(process.status, 0) << process.err;
    std::vector<std::string> lines;
    int reviews = 0;
    for (const auto& r : TraceOf(trace)) {
        if (r["kind"] == "narrative")
            lines.push_back(r["text"]);
        if (r["kind"] == "log" && r["text"] == "In-app review flow finished")
            ++reviews;
    }
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "The rate prompt is up: gives the game 5 stars"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Taps Rate: the game is rated"), 1);
    EXPECT_EQ(reviews, 1);
    EXPECT_THAT(process.out, HasSubstr("days played          3 of 5"));
}

// Every decision is judged against the papers on the counter: none is wrong, and each vehicle
// brought a traveller of its own. The narrative names each traveller and each pair that
// disagrees.
TEST_F(PlayOneDay, EveryDecisionFollowsThePapersAndEachVehicleHadItsOwnTraveller) {
    ASSERT_EQ(process_.status, 0) << process_.err;
    EXPECT_THAT(process_.out, HasSubstr("decisions            6 (6 correct, 0 wrong)"));
    EXPECT_THAT(process_.out, HasSubstr("travellers           6 ("));
    EXPECT_THAT(process_.out, HasSubstr("stuck steps          0"));
    const auto lines = Narrative();
    std::set<std::string> travellers;
    for (const auto& line : lines)
        if (line.starts_with("Checks the papers of "))
            travellers.insert(line);
    EXPECT_EQ(travellers.size(), 6u);
    EXPECT_EQ(
        CountStarting(lines, "The papers do not match: Name 'Mira Castel' against 'Mira Castell'"),
        1);
}

// The guide book is read at the start of the first day, for at least a second, before the lever
// is first pulled; afterwards the officer inspects and the notebook counts.
TEST_F(PlayOneDay, TheGuideBookIsReadBeforeTheFirstVehicleAndTheNotebookUsedAfter) {
    ASSERT_EQ(process_.status, 0) << process_.err;
    auto at = [](const std::string& kind, const std::string& field, const std::string& value) {
        for (const auto& r : records_)
            if (r["kind"] == kind && r.contains(field) && r[field] == value)
                return r["t"].get<double>();
        return -1.0;
    };
    const double opened = at("analytics", "name", "Picked_Up_Guide_Book");
    const double closed = at("analytics", "name", "Guide_Book_Closed");
    const double pulled = at("analytics", "name", "Current Day_01_Pulled Lever_01");
    const double inspected = at("log", "text", "Interaction Triggered");
    ASSERT_GE(opened, 0.0);
    EXPECT_GE(closed, opened + 1.0);
    EXPECT_LT(closed, pulled);
    EXPECT_GT(inspected, closed);

    const auto lines = Narrative();
    EXPECT_EQ(CountStarting(lines, "Opens the guide book"), 1);
    EXPECT_EQ(CountStarting(lines, "Reads the guide book: "), 2);
    EXPECT_EQ(CountStarting(lines, "Closes the guide book"), 1);
    EXPECT_EQ(CountStarting(lines, "Inspects the luggage of vehicle "), 6);
    EXPECT_THAT(process_.out, HasSubstr("guide book           read 1 time (1 opened, 1 closed)"));
    EXPECT_THAT(process_.out, HasSubstr("notebook             InteractiveObject 6"));
}

// The autoplayer plays through input and reads only what shows: its files build on the
// platform's input, interface and scene-reading headers (the drawn shapes tell whether a thing
// shows), and on nothing of the game. The device is there for the phone's own network switch, a
// player's action outside the game.
TEST(EndToEnd, TheAutoplayerBuildsOnlyOnInputAndTheReadOnlyView) {
    const std::filesystem::path folder =
        std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "app/autoplay";
    const std::vector<std::string> allowed = {"app/autoplay/",
                                              "app/app.hpp",
                                              "platform/engine/",
                                              "platform/input/",
                                              "platform/ui/",
                                              "platform/packages/camera.hpp",
                                              "platform/render/shape.hpp",
                                              "platform/device/device.hpp"};
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++files;
        std::istringstream text(ReadFile(entry.path()));
        for (std::string line; std::getline(text, line);) {
            if (!line.starts_with("#include \""))
                continue;
            const std::string header = line.substr(10, line.find('"', 10) - 10);
            const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const auto& prefix) {
                return header.starts_with(prefix);
            });
            EXPECT_TRUE(ok) << entry.path().filename() << " includes " << header;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(EndToEnd, BadLineExitsTwoWithItsNumberAndLeavesTheTraceReadable) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("bad.txt", "wait 1\nwait later\nwait 1\n");
    const auto trace = folder / "trace.jsonl";
    const auto process = RunCheckpoint(folder, {"--quiet", "--data", (folder / "data").string(),
                                                "--trace", trace.string(), "run", script.string()});
    EXPECT_EQ(process.status, 2);
    EXPECT_THAT(process.err, HasSubstr("line 2: 'later' is not a number of seconds"));
    const auto records = TraceOf(trace);
    ASSERT_FALSE(records.empty());
    // "wait 1" takes 60 frames and the bad second line ends the run; had the third line run too,
    // the last record would be at frame 120.
    EXPECT_EQ(records.back()["frame"], 60);
    EXPECT_EQ(records.back()["level"], "error");
}

}  // namespace
