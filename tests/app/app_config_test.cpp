#include "app/app_config.hpp"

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
    EXPECT_THROW(config.Section("adz"), std::logic_error);
}

TEST(AppConfig, ARemoteValueOfTheDocumentReplacesOnlyThatValue) {
    const auto config = app::AppConfig::FromText(
        R"({"remoteConfig": {"fetch": "failure", "values": {"Reject_Car_Ad_Active": false}}})",
        "test");
    const auto& remote = config.Section("remoteConfig");
    EXPECT_EQ(remote["fetch"], "failure");
    EXPECT_EQ(remote["values"]["Reject_Car_Ad_Active"], false);
    EXPECT_EQ(remote["values"]["Accepted_Car_Ad_Active"], true);
}

TEST(AppConfig, SectionsOfTheDocumentOverrideTheDefaults) {
    const auto config = app::AppConfig::FromText(
        R"({"ads": {"fill": {"interstitial": 0.5}}, "network": {"addresses": ["a", "b"]}})",
        "test");
    EXPECT_EQ(config.Section("ads"), nlohmann::json::parse(R"({"fill": {"interstitial": 0.5}})"));
    EXPECT_EQ(config.Section("network")["addresses"], nlohmann::json::parse(R"(["a", "b"])"));
    EXPECT_TRUE(config.Section("device").empty());
}

struct BadDocument {
    std::string name;
    std::string text;
    std::string message;
};

void PrintTo(const BadDocument& d, std::ostream* os) {
    *os << d.name;
}

class AppConfigRefuses : public ::testing::TestWithParam<BadDocument> {};

TEST_P(AppConfigRefuses, DocumentWithAClearMessage) {
    try {
        app::AppConfig::FromText(GetParam().text, "config file 'c.json'");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const app::StartError& e) {
        EXPECT_THAT(e.what(), HasSubstr("config file 'c.json': "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("json.exception")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, AppConfigRefuses,
    ::testing::Values(BadDocument{"Empty", "", "parse error at line 1, column 1"},
                      BadDocument{"Unclosed", "{\n  \"ads\": {\n}",
                                  "parse error at line 3, column 2"},
                      BadDocument{"Trailing", "{\"ads\": {}} trailing", "expected end of input"},
                      BadDocument{"NotAnObject", "[]", "must be an object of sections"},
                      BadDocument{"UnknownSection", "{\"adds\": {}}", "unknown section 'adds'"},
                      BadDocument{"SectionNotAnObject", "{\"ads\": 3}",
                                  "section 'ads' must be an object, not number"},
                      BadDocument{"SectionAnArray", "{\"ads\": []}",
                                  "section 'ads' must be an object, not array"},
                      BadDocument{"PackagesNotAList", "{\"installedPackages\": {}}",
                                  "section 'installedPackages' must be a list, not object"}));

TEST(AppConfig, LoadNamesTheFileItCannotRead) {
    testing_support::TempFolder folder;
    EXPECT_THROW(
        {
            try {
                app::AppConfig::Load(folder / "missing.json");
            } catch (const app::StartError& e) {
                EXPECT_THAT(e.what(), HasSubstr("missing.json' cannot be read"));
                throw;
            }
        },
        app::StartError);
    const auto good = folder.Write("good.json", R"({"device": {"battery": 0.5}})");
    EXPECT_EQ(app::AppConfig::Load(good).Section("device")["battery"], 0.5);
}

}  // namespace
