// Whole plays on a disk that fails under them (through a test VFS, so no root is needed and the
// sanitizers keep working): each play goes on, and the game saved before is there, intact, once
// the disk is sound again.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/faulty_vfs.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::DiskFault;

using Outcome = testing_support::CommandOutcome;

// One day of play; `warnings` gets the warning lines of its trace.
Outcome Play(const fs::path& data, std::vector<std::string>* warnings = nullptr) {
    const std::string dir = data.string();
    const std::string trace = (data.parent_path() / "trace.jsonl").string();
    Outcome run = testing_support::RunCommand(
        {"play", "--quiet", "--days", "1", "--data", dir, "--trace", trace});
    if (warnings) {
        std::ifstream records(trace);
        std::string line;
        while (std::getline(records, line)) {
            const auto r = nlohmann::json::parse(line);
            if (r["kind"] == "log" && r["level"] == "warning")
                warnings->push_back(r["text"]);
        }
    }
    return run;
}

std::pair<int, int> DayAndCoins(const fs::path& data) {
    platform::Log log;
    auto settings = platform::SqliteSettings::Open(data / "settings.db", log);
    return {settings->GetInt("CurrentLevel"), settings->GetInt("Coins")};
}

class FailingDiskPlay : public ::testing::TestWithParam<DiskFault> {};

TEST_P(FailingDiskPlay, PlaysOnAndKeepsTheSave) {
    testing_support::TempFolder folder;
    const fs::path data = folder / "data";
    ASSERT_EQ(Play(data).status, 0);
    const auto saved = DayAndCoins(data);
    ASSERT_GT(saved.first, 0);
    {
        testing_support::FaultyVfs vfs(GetParam());
        std::vector<std::string> warnings;
        const Outcome run = Play(data, &warnings);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("saves will not persist")));
        EXPECT_GT(vfs.Refusals(), 0);
    }
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    EXPECT_EQ(DayAndCoins(data), saved);
    // And the next play on a sound disk goes on from there.
    const Outcome next = Play(data);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_GT(DayAndCoins(data).first, saved.first);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDiskPlay,
                         ::testing::Values(DiskFault::Full, DiskFault::ReadOnly,
                                           DiskFault::IoError),
                         [](const auto& info) {
                             switch (info.param) {
                                 case DiskFault::Full:
                                     return std::string("DiskFull");
                                 case DiskFault::ReadOnly:
                                     return std::string("ReadOnly");
                                 default:
                                     return std::string("IoError");
                             }
                         });

}  // namespace
