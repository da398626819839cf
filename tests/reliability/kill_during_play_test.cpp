// `checkpoint play` killed with SIGKILL at seeded random moments, again and again on one data
// folder: after every kill the settings open as they are, "CurrentLevel" and "Coins" hold a value
// the game saved (or the one from before the run), the day never goes back, and the analytics
// files hold complete lines only.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"
#include "tests/support/started_program.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The kills of the normal run, spread over the groups below; scripts/soak asks for more.
constexpr int kDefaultKills = 20;
constexpr int kGroups = 4;

int KillsPerGroup() {
    const char* asked = std::getenv("CHECKPOINT_KILLS");
    const int total = asked ? std::max(kGroups, std::atoi(asked)) : kDefaultKills;
    return (total + kGroups - 1) / kGroups;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Starts a play on `data` and kills it after `seconds`; false when it ended by itself first.
bool PlayAndKill(const fs::path& data, const fs::path& trace, int seed, double seconds) {
    std::vector<std::string> args = {CHECKPOINT_BINARY, "play",        "--quiet",
                                     "--data",          data.string(), "--trace",
                                     trace.string(),    "--seed",      std::to_string(seed)};
    const pid_t pid = testing_support::StartProgram(args);
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << CHECKPOINT_BINARY;
        return false;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// Every value the run traced for `key` (the trace itself may end in a cut line).
std::set<int> TracedValues(const fs::path& trace, const std::string& key) {
    std::set<int> values;
    std::istringstream lines(ReadFile(trace));
    std::string line;
    while (std::getline(lines, line)) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_object() || record.value("kind", "") != "settings" ||
            record.value("key", "") != key || !record["value"].is_string())
            continue;
        values.insert(std::atoi(record["value"].get<std::string>().c_str()));
    }
    return values;
}

struct Saved {
    int level = 0;
    int coins = 0;
    bool damaged = false;
};

Saved ReadSaved(const fs::path& data) {
    platform::Log log;
    auto capture = std::make_shared<platform::CapturingLogSink>();
    log.AddSink(capture);
    Saved saved;
    {
        auto settings = platform::SqliteSettings::Open(data / "settings.db", log);
        saved.level = settings->GetInt("CurrentLevel");
        saved.coins = settings->GetInt("Coins");
    }
    saved.damaged = !capture->Texts(platform::LogLevel::Error).empty() ||
                    !capture->Texts(platform::LogLevel::Warning).empty();
    return saved;
}

void ExpectCompleteLines(const fs::path& file) {
    if (!fs::exists(file))
        return;
    const std::string text = ReadFile(file);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        EXPECT_TRUE(nlohmann::json::parse(line, nullptr, false).is_object())
            << file << " line " << number << " is cut: " << line.substr(0, 80);
    }
}

class KillDuringPlay : public ::testing::TestWithParam<int> {};

TEST_P(KillDuringPlay, EveryKillLeavesTheSaveWhole) {
    testing_support::TempFolder folder;
    const fs::path data = folder / "data";
    std::mt19937 random(static_cast<std::uint32_t>(GetParam()) * 7919u + 1u);
    // Half the kills hit the start (the store opening, the first writes), half land later, in
    // the days and their saves (a day takes some 3 s of real time here).
    std::uniform_real_distribution<double> early(0.05, 2.5);
    std::uniform_real_distribution<double> late(2.5, 10.0);
    std::bernoulli_distribution startUp(0.5);
    Saved before;
    int survived = 0;
    for (int kill = 0; kill < KillsPerGroup(); ++kill) {
        const fs::path trace = folder / ("trace-" + std::to_string(kill) + ".jsonl");
        const double seconds = startUp(random) ? early(random) : late(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(seconds) + " s");
        PlayAndKill(data, trace, GetParam() * 100 + kill, seconds);
        if (!fs::exists(data / "settings.db"))
            continue;  // killed before the store opened
        const Saved after = ReadSaved(data);
        EXPECT_FALSE(after.damaged);
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << entry.path();
        auto levels = TracedValues(trace, "CurrentLevel");
        levels.insert(before.level);
        auto coins = TracedValues(trace, "Coins");
        coins.insert(before.coins);
        EXPECT_TRUE(levels.contains(after.level)) << "CurrentLevel " << after.level;
        EXPECT_TRUE(coins.contains(after.coins)) << "Coins " << after.coins;
        EXPECT_GE(after.level, before.level);
        ExpectCompleteLines(data / "analytics.jsonl");
        ExpectCompleteLines(data / "engine_analytics.jsonl");
        before = after;
        ++survived;
    }
    std::cout << "[ figures  ] group " << GetParam() << ": " << survived
              << " kills survived, ended on day " << before.level << " with " << before.coins
              << " coins\n";
}

INSTANTIATE_TEST_SUITE_P(Groups, KillDuringPlay, ::testing::Range(0, kGroups));

}  // namespace
