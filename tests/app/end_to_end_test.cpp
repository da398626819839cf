// Runs the built `checkpoint` executable as a user would, and reads its exit status and trace.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.hpp"

extern char** environ;

namespace {

using ::testing::HasSubstr;

struct Process {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Starts the executable directly (no shell) with its output sent to files in `folder`.
Process RunCheckpoint(const testing_support::TempFolder& folder, std::vector<std::string> args) {
    args.insert(args.begin(), CHECKPOINT_BINARY);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto outPath = folder / "stdout.txt";
    const auto errPath = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Process process;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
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

// What `checkpoint play` goes through, by the trace's scene records: the splash for 12 s,
// "Loading" for 8 s, then "MainMenu" until the autoplay presses Play, and the gameplay scene 8 s
// after that press.
TEST(EndToEnd, PlayGoesFromTheSplashThroughTheMenuToTheGameplayScene) {
    testing_support::TempFolder folder;
    const auto trace = folder / "t.jsonl";
    const auto process =
        RunCheckpoint(folder, {"play", "--quiet", "--days", "1", "--data",
                               (folder / "data").string(), "--trace", trace.string()});
    EXPECT_EQ(process.status, 0) << process.err;

    std::vector<std::string> scenes;
    std::vector<double> at;
    double pressed = -1.0;
    for (const auto& r : TraceOf(trace)) {
        if (r["kind"] == "scene") {
            scenes.push_back(r["name"]);
            at.push_back(r["t"]);
        }
        if (r["kind"] == "ui" && r["object"] == "MenuCanvas/Play" && r["action"] == "click")
            pressed = r["t"];
    }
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
    EXPECT_EQ(records.back()["frame"], 60);
    EXPECT_EQ(records.back()["level"], "error");
}

}  // namespace
