// The config sections of every stand-in: good documents are read, and each mistake is refused
// with a message naming the key.

#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/services/analytics_recorder.hpp"
#include "platform/services/config_section.hpp"
#include "platform/services/installed_packages.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/services/review_service.hpp"

namespace {

using platform::ConfigError;

// Reads each section in turn and drops the results; callers care only whether something throws.
// The first mistake found ends the reading, so a document should hold just one. The analytics
// reader runs twice because two sections share its format, and the section name passed in is the
// one its messages begin with.
void ReadAll(const nlohmann::json& document) {
    platform::RemoteConfigSettings::FromConfig(document);
    platform::ReviewSettings::FromConfig(document);
    platform::AnalyticsSettings::FromConfig(document, "analytics");
    platform::AnalyticsSettings::FromConfig(document, "engineAnalytics");
    platform::InstalledPackages::FromConfig(document);
}

// Each message starts with the path of the offending key, such as
// remoteConfig.values.Banner_Ad_Active, or with a zero-based index for a list: in ["com.a", 7] the
// culprit is installedPackages[1].
TEST(ServiceSettings, MistakesAreRefusedNamingTheKey) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([1, 2])", "config: expected an object of sections, got a list"},
        {R"({"remoteConfig": 3})", "remoteConfig: expected an object, got the number 3"},
        {R"({"remoteConfig": {"fetch": "sometimes"}})",
         "remoteConfig.fetch: expected one of \"success\", \"failure\", \"timeout\", "
         "\"throttled\", \"pending\", \"cancelled\", got text \"sometimes\""},
        {R"({"remoteConfig": {"fetch": true}})", "remoteConfig.fetch: expected one of"},
        {R"({"remoteConfig": {"latencySeconds": "2"}})",
         "remoteConfig.latencySeconds: expected a number, got text \"2\""},
        {R"({"remoteConfig": {"latencySeconds": -1}})",
         "remoteConfig.latencySeconds: expected seconds (0 or more), got the number -1"},
        {R"({"remoteConfig": {"values": [1]}})",
         "remoteConfig.values: expected an object of named values, got a list"},
        {R"({"remoteConfig": {"values": {"Banner_Ad_Active": null}}})",
         "remoteConfig.values.Banner_Ad_Active: expected a value"},
        {R"({"remoteConfig": {"latency": 2}})",
         "remoteConfig.latency: unknown key (known keys: fetch, latencySeconds, "
         "throttleSeconds, values)"},
        {R"({"review": {"launch": "maybe"}})",
         "review.launch: expected one of \"success\", \"failure\", got text \"maybe\""},
        {R"({"review": {"latencySeconds": false}})",
         "review.latencySeconds: expected a number, got false"},
        {R"({"analytics": {"failWith": 5}})",
         "analytics.failWith: expected text, got the number 5"},
        {R"({"engineAnalytics": {"fail": "x"}})", "engineAnalytics.fail: unknown key"},
        {R"({"installedPackages": "com.example.game"})",
         "installedPackages: expected a list of package names, got text \"com.example.game\""},
        {R"({"installedPackages": ["com.a", 7]})",
         "installedPackages[1]: expected a package name, got the number 7"},
        {R"({"installedPackages": ["com.a", ""]})",
         "installedPackages[1]: expected a package name, got text \"\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadAll(nlohmann::json::parse(text));
            // Reached only if nothing was thrown. ADD_FAILURE records the failure without
            // throwing, so the loop goes on to the next document.
            ADD_FAILURE() << "accepted";
        } catch (const ConfigError& e) {
            // Just the start is compared, which lets a row give a shortened message, such as the
            // one for "fetch": true. An exception of another type is not caught here and fails the
            // test.
            EXPECT_THAT(e.what(), ::testing::StartsWith(message));
        }
    }
}

// Uses valid values that mostly differ from the defaults, so that a key which is accepted but not
// stored would show up in the checks.
TEST(ServiceSettings, ADocumentWithEverySectionIsRead) {
    const auto document = nlohmann::json::parse(R"({
        "remoteConfig": {"fetch": "throttled", "throttleSeconds": 60, "latencySeconds": 0},
        "review": {"request": "failure", "latencySeconds": 1.5},
        "analytics": {"failWith": "offline"},
        "engineAnalytics": {},
        "installedPackages": ["com.example.one", "com.example.two"]})");
    // An ASSERT, because the checks below read the same document again and would throw on their
    // own if it were refused.
    ASSERT_NO_THROW(ReadAll(document));
    EXPECT_EQ(platform::RemoteConfigSettings::FromConfig(document).throttleSeconds, 60.0);
    const auto review = platform::ReviewSettings::FromConfig(document);
    EXPECT_EQ(review.request, platform::ReviewOutcome::Failure);
    // The review section names no launch outcome, so this one keeps its default of Success.
    EXPECT_EQ(review.launch, platform::ReviewOutcome::Success);
    EXPECT_EQ(review.latencySeconds, 1.5);
    EXPECT_EQ(platform::AnalyticsSettings::FromConfig(document, "analytics").failWith, "offline");
    // An empty section is valid and leaves `failWith` unset, even though the other analytics
    // section in the same document sets it.
    EXPECT_FALSE(platform::AnalyticsSettings::FromConfig(document, "engineAnalytics").failWith);
    // A null document counts as absent, unlike the list [1, 2], which the test above expects to be
    // refused.
    EXPECT_NO_THROW(ReadAll(nlohmann::json()));  // no document at all: every default
}

// The near misses are a cut-off name with a different case, a bare prefix and an empty name, so
// matching by prefix or ignoring case would be caught. A default-constructed list has nothing
// installed.
TEST(InstalledPackages, OnlyExactNamesAreInstalled) {
    const auto packages = platform::InstalledPackages::FromConfig(
        nlohmann::json::parse(R"({"installedPackages": ["com.example.one"]})"));
    EXPECT_TRUE(packages.IsInstalled("com.example.one"));
    EXPECT_FALSE(packages.IsInstalled("com.example.On"));
    EXPECT_FALSE(packages.IsInstalled("com.example"));
    EXPECT_FALSE(packages.IsInstalled(""));
    EXPECT_FALSE(platform::InstalledPackages().IsInstalled("com.example.one"));
}

}  // namespace
