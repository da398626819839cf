// Reading the "ads" and "consent" sections: the defaults, overrides laid over them, and clear
// reports of bad values.

#include "platform/services/ad_sdk_config.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/services/service_config.hpp"

namespace {

using namespace platform;

// Checks mostly ranges, not exact values, so the defaults can be tuned without touching this test.
// Values that other code may compare exactly, such as the currency and the reward type, are
// pinned.
TEST(AdSdkConfigTest, TheDefaultsArePlausible) {
    const AdSdkConfig config = AdSdkConfig::Defaults();
    for (AdFormat format : kAdFormats) {
        const auto& f = config.For(format);
        // Names the format in any failure message, since the same checks repeat for each.
        SCOPED_TRACE(std::string(AdFormatName(format)));
        EXPECT_GT(f.fill, 0.75);  // most loads fill...
        EXPECT_LT(f.fill, 1.0);   // ...a few do not
        EXPECT_GT(f.latency.min, 0.0);
        EXPECT_LE(f.latency.max, 3.0);
        EXPECT_GT(f.revenue.valueMicros, 0);
        EXPECT_EQ(f.revenue.currencyCode, "USD");
    }
    EXPECT_EQ(config.For(AdFormat::Rewarded).reward.type, "coins");
    EXPECT_EQ(config.deviceId, "SIMULATOR");
    EXPECT_EQ(config.adapters.size(), 4u);
    EXPECT_TRUE(config.consent.required);
    EXPECT_EQ(config.consent.formOutcome, AdSdkConfig::FormOutcome::Consent);
}

TEST(AdSdkConfigTest, AnOverrideChangesOnlyWhatItNames) {
    // Names a few keys at different depths. The audio section belongs to another reader, so its
    // unsuitable value must not cause an error.
    const auto config = AdSdkConfig::FromJson(nlohmann::json::parse(R"({
        "ads": {"interstitial": {"fill": 0.25, "latency": 1.5,
                                 "revenue": {"precision": "precise"}}},
        "consent": {"required": false},
        "audio": {"volume": "ignored: not ours"}
    })"));
    const auto defaults = AdSdkConfig::Defaults();
    const auto& i = config.For(AdFormat::Interstitial);
    EXPECT_EQ(i.fill, 0.25);
    // A plain number given for a range sets both ends, so 1.5 means a latency of exactly 1.5 s.
    EXPECT_EQ(i.latency.min, 1.5);
    EXPECT_EQ(i.latency.max, 1.5);
    EXPECT_EQ(i.revenue.precision, AdValuePrecision::Precise);
    // Only the precision was named inside revenue, so the amount beside it keeps its default:
    // nested objects are merged key by key, not replaced whole.
    EXPECT_EQ(i.revenue.valueMicros, defaults.For(AdFormat::Interstitial).revenue.valueMicros);
    EXPECT_EQ(config.For(AdFormat::Banner).fill, defaults.For(AdFormat::Banner).fill);
    EXPECT_FALSE(config.consent.required);
    EXPECT_EQ(config.consent.formLatency.max, defaults.consent.formLatency.max);
}

TEST(AdSdkConfigTest, BadValuesAreReportedByTheirKey) {
    struct Case {
        const char* document;
        const char* message;  // a part of the error
    };
    // Each message gives the full path to the bad value, with an index for list entries, as in
    // adapters[0].state. Keys are checked per format: showFailure is accepted for the full-screen
    // formats but unknown for a banner. A null counts as missing. The adapter whose state is
    // "maybe" also lacks a description, yet the state is what gets reported.
    const Case cases[] = {
        {R"({"ads": {"interstitial": {"fill": "high"}}})",
         "config ads.interstitial.fill: expected a number, got string \"high\""},
        {R"({"ads": {"banner": {"fill": 1.5}}})",
         "config ads.banner.fill: expected a number from 0.0 to 1.0, got 1.5"},
        {R"({"ads": {"rewarded": {"latency": {"min": 3, "max": 1}}}})",
         "config ads.rewarded.latency.min: is greater than max"},
        {R"({"ads": {"rewarded": {"latency": {"min": 1, "max": 2, "avg": 1.5}}}})",
         "config ads.rewarded.latency.avg: unknown key"},
        {R"({"ads": {"app_open": {"revenue": {"micros": 1.5}}}})",
         "config ads.app_open.revenue.micros: expected a whole number"},
        {R"({"ads": {"app_open": {"revenue": {"precision": "exact"}}}})",
         "config ads.app_open.revenue.precision: expected one of \"unknown\", \"estimated\", "
         "\"publisher_provided\", \"precise\", got \"exact\""},
        {R"({"ads": {"banner": {"showFailure": 0.1}}})",
         "config ads.banner.showFailure: unknown key"},
        {R"({"ads": {"interstital": {}}})", "config ads.interstital: unknown key"},
        {R"({"ads": {"adapters": [{"name": "X", "state": "maybe"}]}})",
         "config ads.adapters[0].state: expected one of \"ready\", \"not_ready\""},
        {R"({"ads": {"adapters": [{"name": "X", "state": "ready"}]}})",
         "config ads.adapters[0].description: missing"},
        {R"({"ads": {"interstitial": {"duration": 0.5}}})",
         "config ads.interstitial.duration: expected a number from 1.0"},
        {R"({"ads": {"rewarded": {"rewardAfterClose": "yes"}}})",
         "config ads.rewarded.rewardAfterClose: expected true or false"},
        {R"({"ads": 3})", "config ads: expected an object, got number"},
        {R"({"consent": {"formOutcome": "maybe"}})",
         "config consent.formOutcome: expected one of \"consent\", \"dismiss\", \"error\""},
        {R"({"consent": {"required": null}})", "config consent.required: missing"},
        {R"([1, 2])", "config: expected an object at the top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        try {
            // Every document is well-formed JSON, so parsing succeeds and the error has to come
            // from FromJson.
            AdSdkConfig::FromJson(nlohmann::json::parse(c.document));
            // Reached only if the bad document was taken without an exception. It records a
            // failure and lets the loop go on, so one run reports each case that is wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ServiceConfigError& e) {
            // Compares by substring, so a row may leave out the end of a message, such as the
            // value that was found.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AdSdkConfigTest, FormatNamesRoundTrip) {
    // The names double as configuration keys, so each must parse back to the format it came from.
    for (AdFormat format : kAdFormats)
        EXPECT_EQ(ParseAdFormat(AdFormatName(format)), format);
    EXPECT_FALSE(ParseAdFormat("static"));
    // Matching is case-sensitive: "interstitial" is a format name, but the capitalised form is
    // not.
    EXPECT_FALSE(ParseAdFormat("Interstitial"));
}

}  // namespace
