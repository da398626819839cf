/*
 * Checks which addresses platform::UrlOpener passes on and what it leaves behind in the log and
 * the trace. The fixture supplies the engine and the log. One test runs a table of addresses
 * through a single opener and compares the handler's calls with the opener's own record; the other
 * writes a trace file, reads it back and looks for the accepted address.
 */
#include "platform/device/url_opener.hpp"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/engine/trace_writer.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using UrlOpenerTest = testing_support::EngineFixture;

// The table pairs near misses: an @ in the query is accepted but user:pw@ before the host is
// refused, and a store scheme needs something after its slashes. The mixed-case HTTPS entry must
// be accepted and handed over with its spelling unchanged.
TEST_F(UrlOpenerTest, AcceptsWebAndStoreAddressesOnly) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path?q=a%20b#top", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id123456789", true},
        {"https://example.com/a?mail=a@b.c", true},
        {"", false},
        {"market://", false},
        {"itms-apps://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"mailto:someone@example.com", false},
        {"tel:123", false},
        {"example.com", false},
        {"/usr/bin/xdg-open", false},
        {"https://example.com/a b", false},
        {"https://example.com/\ttab", false},
        {"https://example.com/\r\nx", false},
        {"market://details?id=com.example game", false},
        {"market://details?id=com.example;rm -rf", false},
        {"https://example.com/$(reboot)", true},  // handed over verbatim; no shell ever sees it
        {"https://example.com/`reboot`", false},
        {"https://example.com/a|b", false},
        {"https://user:pw@example.com/", false},
        {"https://exa\xc3\xa4mple.com/", false},
        {"https://:443/", false},
    };
    platform::UrlOpener opener(engine);
    std::vector<std::string> handed;
    opener.SetHandler([&](const std::string& url) { handed.push_back(url); });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Cleared for each case, so that the error count below belongs to this address alone.
        log->Clear();
        EXPECT_EQ(opener.Open(c.url), c.accepted) << c.url;
        if (c.accepted) {
            expected.push_back(c.url);
            EXPECT_TRUE(log->Contains(std::string("Opening address ") + c.url)) << c.url;
        } else {
            const auto errors = log->Texts(platform::LogLevel::Error);
            // An assertion that ends the test, because errors[0] is read next and must exist.
            ASSERT_EQ(errors.size(), 1u) << c.url;
            EXPECT_THAT(errors[0], HasSubstr("Refused to open the address")) << c.url;
            // The refused address may hold line breaks or a password; neither may reach the log
            // message as it stands.
            EXPECT_THAT(errors[0], Not(HasSubstr("\n"))) << c.url;
            EXPECT_THAT(errors[0], Not(HasSubstr(":pw@"))) << c.url;
        }
    }
    // Comparing whole lists also checks the order, and that no refused address reached the handler
    // or the opener's record.
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(opener.Opened(), expected);
}

TEST_F(UrlOpenerTest, AcceptedAddressIsTracedAsOpenUrl) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("checkpoint-url-trace-" + std::to_string(::getpid()) + ".jsonl");
    // The test keeps no pointer of its own to the writer, so resetting the engine's trace below
    // gives up the reference handed over here before the file is read.
    engine.SetTrace(std::make_shared<platform::TraceWriter>(path.string()));
    platform::UrlOpener opener(engine);
    // No handler is set in this test; an accepted address must still return true and be traced.
    EXPECT_TRUE(opener.Open("market://details?id=com.example.game"));
    EXPECT_FALSE(opener.Open("ftp://example.com/"));
    engine.SetTrace(nullptr);

    std::ifstream in(path);
    std::vector<nlohmann::json> opened;
    for (std::string line; std::getline(in, line);) {
        // A line that is not valid JSON throws here and fails the test, so the whole trace must be
        // well formed.
        auto record = nlohmann::json::parse(line);
        if (record["kind"] == "open_url")
            opened.push_back(record);
    }
    // Removed before the assertions, so that a failed one does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "market://details?id=com.example.game");
}

}  // namespace
