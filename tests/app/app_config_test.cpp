/*
 * Checks how a configuration document is laid over the built-in defaults and how a bad one is
 * turned away. FromText parses text and takes a label for its source, which must open every
 * refusal; Load applies its own checks to a file and names it when it cannot be read. Document and
 * file faults surface as StartError, while asking for a section that does not exist is a logic
 * error in the calling code. One table of bad documents feeds two tests, for the content of the
 * message and for its shape.
 */
#include "app/app_config.hpp"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "app/start_error.hpp"
#include "content/remote_config_defaults.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using ::testing::HasSubstr;

TEST(AppConfig, DefaultsHaveEverySectionEmptyButTheEmbeddedRemoteConfiguration) {
    const app::AppConfig config;
    for (const auto& name : app::AppConfig::SectionNames()) {
        // One section is a list and the others are objects, so an untouched section already has
        // the right JSON type for its readers.
        const bool isList = name == "installedPackages";
        ASSERT_EQ(config.Section(name).is_array(), isList) << name;
        ASSERT_EQ(config.Section(name).is_object(), !isList) << name;
        if (name != "remoteConfig") {
            EXPECT_TRUE(config.Section(name).empty()) << name;
        }
    }
    const auto& remote = config.Section("remoteConfig");
    EXPECT_EQ(remote, content::DefaultRemoteConfigSection());
    EXPECT_EQ(remote["fetch"], "success");
    EXPECT_EQ(remote["values"]["Accepted_Car_Ad_Active"], true);
    EXPECT_TRUE(remote["values"][content::kDeviceSettingsKey].is_object());
    // A misspelt name in code throws instead of returning an empty section, which would look like
    // a valid default.
    EXPECT_THROW(config.Section("adz"), std::logic_error);
}

TEST(AppConfig, ARemoteValueOfTheDocumentReplacesOnlyThatValue) {
    const auto config = app::AppConfig::FromText(
        R"({"remoteConfig": {"fetch": "failure", "values": {"Reject_Car_Ad_Active": false}}})",
        "test");
    const auto& remote = config.Section("remoteConfig");
    EXPECT_EQ(remote["fetch"], "failure");
    EXPECT_EQ(remote["values"]["Reject_Car_Ad_Active"], false);
    // Values merge key by key: the document names only one switch, so this one keeps its default
    // of true.
    EXPECT_EQ(remote["values"]["Accepted_Car_Ad_Active"], true);
}

TEST(AppConfig, SectionsOfTheDocumentOverrideTheDefaults) {
    const auto config = app::AppConfig::FromText(
        R"({"ads": {"fill": {"interstitial": 0.5}}, "network": {"addresses": ["a", "b"]}})",
        "test");
    EXPECT_EQ(config.Section("ads"), nlohmann::json::parse(R"({"fill": {"interstitial": 0.5}})"));
    EXPECT_EQ(config.Section("network")["addresses"], nlohmann::json::parse(R"(["a", "b"])"));
    // A section that the document leaves out stays at its empty default.
    EXPECT_TRUE(config.Section("device").empty());
}

struct BadDocument {
    std::string name;
    std::string text;
    std::string message;
};

// Prints only the name, which keeps documents of two million characters out of the test output.
void PrintTo(const BadDocument& d, std::ostream* os) {
    *os << d.name;
}

class AppConfigRefuses : public ::testing::TestWithParam<BadDocument> {};

TEST_P(AppConfigRefuses, DocumentWithAClearMessage) {
    try {
        app::AppConfig::FromText(GetParam().text, "config file 'c.json'");
        // Reached only if the bad document was accepted. Any exception other than StartError
        // escapes the handler below and fails the test too.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const app::StartError& e) {
        EXPECT_THAT(e.what(), HasSubstr("config file 'c.json': "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
        // The JSON library starts its own messages with this tag; it must be gone from what the
        // user reads.
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("json.exception")));
    }
}

// The two NUL cases pass an explicit length, because a plain literal would end at the NUL byte. In
// the first, the valid document fills 11 characters, so the NUL is at column 12 and four more
// characters make 16. The huge key must be cut to 80 characters plus an ellipsis, and an escape
// byte in a key must be shown as visible text.
INSTANTIATE_TEST_SUITE_P(
    Documents, AppConfigRefuses,
    ::testing::Values(
        BadDocument{"Empty", "", "line 1, column 1: syntax error"},
        BadDocument{"Unclosed", "{\n  \"ads\": {\n}", "line 3, column 2 (at ads): syntax error"},
        BadDocument{"Trailing", "{\"ads\": {}} trailing", "expected end of input"},
        BadDocument{"NotAnObject", "[]", "must be an object of sections"},
        BadDocument{"UnknownSection", "{\"adds\": {}}", "unknown section 'adds'"},
        BadDocument{"SectionNotAnObject", "{\"ads\": 3}",
                    "section 'ads' must be an object, not number"},
        BadDocument{"SectionAnArray", "{\"ads\": []}",
                    "section 'ads' must be an object, not array"},
        BadDocument{"PackagesNotAList", "{\"installedPackages\": {}}",
                    "section 'installedPackages' must be a list, not object"},
        BadDocument{"NumberOutOfRange", "{\"ads\": {\"banner\": {\"fill\": 1e400}}}",
                    "at ads.banner.fill: number overflow parsing '1e400'"},
        BadDocument{"NestedTooDeep", "{\"ads\": {\"deviceId\": " + std::string(50000, '[') + "}}",
                    "at ads.deviceId[0][0]"},
        BadDocument{"NulAfterTheDocument", std::string("{\"ads\": {}}\0junk", 16),
                    "line 1, column 12: syntax error: a NUL byte"},
        BadDocument{"NulInsideAString", std::string("{\"ads\0\": {}}", 12),
                    "line 1, column 6: syntax error: a NUL byte"},
        BadDocument{"EscapeCodesInAKey", "{\"\\u001b[31mRED\": {}}",
                    "unknown section '\\x1b[31mRED'"},
        BadDocument{"HugeKey", "{\"" + std::string(2'000'000, 'k') + "\": {}}",
                    "unknown section '" + std::string(80, 'k') + "…'"},
        BadDocument{"HugeUnclosedString", "{\"ads\": \"" + std::string(2'000'000, 's'),
                    "syntax error"}));

// The deepest document the limit lets through still reads; one level more does not.
TEST(AppConfig, NestingUpToTheLimitIsAccepted) {
    // The outer object and the ads object add two levels, so 62 brackets make a depth of 64, the
    // deepest accepted, and 63 make 65.
    const std::string deep = std::string(62, '[') + std::string(62, ']');
    const auto config = app::AppConfig::FromText("{\"ads\": {\"x\": " + deep + "}}", "test");
    EXPECT_TRUE(config.Section("ads")["x"].is_array());
    const std::string deeper = std::string(63, '[') + std::string(63, ']');
    EXPECT_THROW(app::AppConfig::FromText("{\"ads\": {\"x\": " + deeper + "}}", "test"),
                 app::StartError);
}

// Every refusal stays one short line, whatever the document held.
TEST_P(AppConfigRefuses, MessageIsShortAndHasNoControlBytes) {
    try {
        // An accepted document passes silently here, since the other test on the same table
        // already fails for it.
        app::AppConfig::FromText(GetParam().text, "config file 'c.json'");
    } catch (const app::StartError& e) {
        const std::string what = e.what();
        EXPECT_LT(what.size(), 600u);
        // The cast matters for the ellipsis: its UTF-8 bytes are negative where char is signed and
        // would look like control bytes. The bound also excludes line breaks, which keeps the
        // message on one line.
        for (const char c : what)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << GetParam().name;
    }
}

TEST(AppConfig, LoadNamesTheFileItCannotRead) {
    testing_support::TempFolder folder;
    EXPECT_THROW(
        {
            try {
                app::AppConfig::Load(folder / "missing.json");
            } catch (const app::StartError& e) {
                EXPECT_THAT(e.what(), HasSubstr("missing.json' cannot be read"));
                // EXPECT_THROW checks only the type, so the message is examined here and the
                // exception thrown on for the outer check.
                throw;
            }
        },
        app::StartError);
    const auto good = folder.Write("good.json", R"({"device": {"battery": 0.5}})");
    EXPECT_EQ(app::AppConfig::Load(good).Section("device")["battery"], 0.5);
}

// Only a regular file of sensible size is read: a FIFO without a writer would block the start,
// and a device such as /dev/zero would be read until memory runs out.
TEST(AppConfig, LoadReadsOnlyRegularFilesUpToTheCap) {
    testing_support::TempFolder folder;
    const auto fifo = folder / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The 11 characters of the document plus a full mebibyte of spaces exceed the cap by 11 bytes.
    // The text is valid JSON, so only its size can be the reason for refusal.
    const auto big = folder.Write("big.json", "{\"ads\": {}}" + std::string(1024 * 1024, ' '));
    struct Case {
        std::filesystem::path path;
        const char* message;
    };
    const Case cases[] = {
        {fifo, "is not a regular file"},        {"/dev/zero", "is not a regular file"},
        {"/dev/null", "is not a regular file"}, {folder.Path(), "is not a regular file"},
        {big, "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        try {
            app::AppConfig::Load(c.path);
            // Records the failure without leaving the loop, so the remaining paths are still
            // tried.
            ADD_FAILURE() << "accepted " << c.path;
        } catch (const app::StartError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.path;
        }
    }
    // 11 characters plus 1048565 spaces come to exactly 1048576 bytes, which shows that the cap
    // itself is still allowed.
    const auto justFits =
        folder.Write("fits.json", "{\"ads\": {}}" + std::string(1024 * 1024 - 11, ' '));
    EXPECT_NO_THROW(app::AppConfig::Load(justFits));
}

}  // namespace
