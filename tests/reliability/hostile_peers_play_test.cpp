// A play whose ping addresses are hostile loopback peers: the connectivity check ends within its
// time-out on the virtual clock, with one outcome, and the run goes on.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.hpp"
#include "tests/platform/device/test_servers.hpp"
#include "tests/support/command_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Mode = device_test::RawPeer::Mode;

TEST(HostilePeersPlay, TheCheckEndsWithinItsTimeOutWithOneOutcome) {
    device_test::RawPeer silent(Mode::Silent);
    device_test::RawPeer trickle(Mode::Trickle);
    device_test::RawPeer huge(Mode::HugeBody);
    device_test::RawPeer headers(Mode::EndlessHeaders);
    device_test::RawPeer line(Mode::EndlessHeaderLine);
    device_test::RawPeer reset(Mode::Reset);
    testing_support::TempFolder folder;
    nlohmann::json config = {{"network",
                              {{"pingAddresses",
                                {silent.Url("/ping"), trickle.Url("/ping"), huge.Url("/ping"),
                                 headers.Url("/ping"), line.Url("/ping"), reset.Url("/ping")}}}}};
    const auto configFile = folder.Write("hostile.json", config.dump());
    const auto trace = folder / "trace.jsonl";
    const std::string data = (folder / "data").string();
    const auto run =
        testing_support::RunCommand({"play", "--quiet", "--days", "1", "--data", data, "--config",
                                     configFile.string(), "--trace", trace.string()});
    EXPECT_EQ(run.status, 0) << run.err;

    std::ifstream records(trace);
    std::string text;
    double firstCheck = -1.0;
    std::vector<double> outcomes;
    while (std::getline(records, text)) {
        const auto r = nlohmann::json::parse(text);
        if (r["kind"] != "log")
            continue;
        const std::string said = r["text"];
        if (firstCheck < 0 && said.find("Checking Internet at") != std::string::npos)
            firstCheck = r["rt"];
        if (said == "------No Internet Available------" || said == "------Internet Available------")
            outcomes.push_back(r["rt"]);
    }
    ASSERT_GE(firstCheck, 0.0);
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes.size(), 1u);
    // The first check, on the virtual clock's real seconds: the 7 s time-out, the 2 s look, and a
    // frame or two.
    EXPECT_LE(outcomes.front() - firstCheck, 9.1);
    EXPECT_GE(outcomes.front() - firstCheck, 9.0);
}

}  // namespace
