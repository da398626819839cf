/*
 * Runs a simulated remote config service on an engine clock that the tests step by hand, so
 * outcomes, latency and activation can be checked without a network. The settings fix how a fetch
 * ends, how long it takes and which values it brings. Fetched values become readable through a
 * separate activation, and until then reads give a default or the zero of the type asked for.
 * Fetch and activation complete as the engine advances, so the tests step it before they look at
 * results.
 */
#include "platform/services/remote_config_service.hpp"

#include <thread>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.hpp"

namespace {

using platform::FetchFailureReason;
using platform::FetchOutcome;
using platform::FetchResult;
using platform::FetchTaskState;
using platform::LastFetchStatus;
using platform::RemoteConfigService;
using platform::RemoteConfigSettings;
using platform::RemoteValueSource;
using Json = nlohmann::ordered_json;

class RemoteConfigTest : public testing_support::EngineFixture {
  protected:
    RemoteConfigService& Service(RemoteConfigSettings settings) {
        return engine.AddSystem<RemoteConfigService>(engine, std::move(settings));
    }

    // The values hold one real boolean and one text that spells "false", so both kinds of switch
    // are at hand. Tests that need other names replace `values` afterwards.
    static RemoteConfigSettings With(FetchOutcome outcome, double latency = 0.5) {
        RemoteConfigSettings settings;
        settings.fetch = outcome;
        settings.latencySeconds = latency;
        settings.values = Json{{"Accepted_Car_Ad_Active", true}, {"Ad_60_Sec_Ad", "false"}};
        return settings;
    }
};

// State, status and reason are listed separately because they do not follow from one another:
// Pending completes its task without an error, yet has nothing to activate.
struct FetchCase {
    FetchOutcome outcome;
    FetchTaskState state;
    LastFetchStatus status;
    FetchFailureReason reason;
    // Expected twice: as the answer passed to the activation callback and as the reading of the
    // switch afterwards.
    bool valuesAfterActivation;
};

TEST_F(RemoteConfigTest, EachFetchOutcomeIsReportedAsTheServiceWould) {
    const std::vector<FetchCase> cases = {
        {FetchOutcome::Success, FetchTaskState::Completed, LastFetchStatus::Success,
         FetchFailureReason::None, true},
        {FetchOutcome::Failure, FetchTaskState::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {FetchOutcome::Timeout, FetchTaskState::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
        {FetchOutcome::Throttled, FetchTaskState::Faulted, LastFetchStatus::Failure,
         FetchFailureReason::Throttled, false},
        {FetchOutcome::Pending, FetchTaskState::Completed, LastFetchStatus::Pending,
         FetchFailureReason::None, false},
        {FetchOutcome::Cancelled, FetchTaskState::Cancelled, LastFetchStatus::Failure,
         FetchFailureReason::Error, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // A fresh engine for each case starts a fresh clock, which the check of `fetchTime`
        // against 1.0 depends on.
        platform::Engine local;
        auto& service = local.AddSystem<RemoteConfigService>(local, With(c.outcome, 1.0));
        std::optional<FetchResult> result;
        service.Fetch([&](const FetchResult& r) { result = r; });
        // The latency is 1.0 s, so 0.9 s falls just short of it and the further 0.2 s, 1.1 s in
        // all, passes it.
        local.RunFor(0.9);
        EXPECT_FALSE(result.has_value()) << "delivered before its latency";
        EXPECT_EQ(service.LastFetch().status, LastFetchStatus::NoFetchYet);
        local.RunFor(0.2);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->state, c.state);
        // An error text accompanies every state but Completed, so a Pending outcome must leave it
        // empty.
        EXPECT_EQ(result->error.empty(), c.state == FetchTaskState::Completed);
        const auto info = service.LastFetch();
        EXPECT_EQ(info.status, c.status);
        EXPECT_EQ(info.reason, c.reason);
        if (c.reason == FetchFailureReason::Throttled) {
            // The throttle lasts an hour from the delivery. The check runs up to about 0.1 s
            // later, which the tolerance of 1 s absorbs.
            EXPECT_NEAR(info.throttleEndTime, local.GetTime().realTime + 3600, 1.0);
        }
        if (c.status == LastFetchStatus::Success) {
            EXPECT_NEAR(info.fetchTime, 1.0, 0.05);
        }

        // Fetched values wait for activation.
        EXPECT_FALSE(service.GetBool("Accepted_Car_Ad_Active"));
        std::optional<bool> activated;
        // Activation is deferred as well: the callback may not run inside this call and arrives
        // with the next Advance().
        service.Activate([&](bool a) { activated = a; });
        EXPECT_FALSE(activated.has_value()) << "activation completed inside the call";
        local.Advance();
        ASSERT_TRUE(activated.has_value());
        EXPECT_EQ(*activated, c.valuesAfterActivation);
        EXPECT_EQ(service.GetBool("Accepted_Car_Ad_Active"), c.valuesAfterActivation);
    }
}

TEST_F(RemoteConfigTest, NamesTheServiceLacksReadFalseZeroAndEmpty) {
    auto& service = Service(With(FetchOutcome::Success));
    // None of these names has a fetched value or a default, which is what the source Static stands
    // for. The empty name is an ordinary miss, not an error.
    for (const char* name : {"Banner_Ad_Active", "", "accepted_car_ad_active"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(service.GetBool(name));
        EXPECT_EQ(service.GetNumber(name), 0.0);
        EXPECT_EQ(service.GetText(name), "");
        EXPECT_EQ(service.GetValue(name).Source(), RemoteValueSource::Static);
    }
}

TEST_F(RemoteConfigTest, ValuesConvertToEachReadingAsTheServiceDoes) {
    struct Case {
        Json value;
        bool asBool;
        double asNumber;
        std::string asText;
    };
    // Text counts as on when it is "true", "1" or "yes", whatever the case of "TRUE". A number is
    // read from text only if the whole text is one: "12.5" gives 12.5 but "12 apples" gives 0. The
    // two readings are independent, so "true" is on and still reads as 0.
    const std::vector<Case> cases = {
        {true, true, 1, "true"},
        {false, false, 0, "false"},
        {1, true, 1, "1"},
        {0, false, 0, "0"},
        // A switch that is not a boolean reads false rather than on.
        {2.5, false, 2.5, "2.5"},
        {2, false, 2, "2"},
        {-1, false, -1, "-1"},
        {"maybe", false, 0, "maybe"},
        {Json::array({true}), false, 0, "[true]"},
        {"true", true, 0, "true"},
        {"TRUE", true, 0, "TRUE"},
        {"1", true, 1, "1"},
        {"yes", true, 0, "yes"},
        {"false", false, 0, "false"},
        {"", false, 0, ""},
        {"12.5", false, 12.5, "12.5"},
        {"12 apples", false, 0, "12 apples"},
        {Json{{"platform", "Android"}}, false, 0, R"({"platform":"Android"})"},
    };
    auto& service = Service({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // A value set by hand is readable at once, without fetch or activation, and replaces the
        // one from the round before.
        service.SetValue("v", c.value);
        EXPECT_EQ(service.GetBool("v"), c.asBool);
        EXPECT_EQ(service.GetNumber("v"), c.asNumber);
        EXPECT_EQ(service.GetText("v"), c.asText);
    }
}

TEST_F(RemoteConfigTest, ActiveValuesHideDefaultsAndAllValuesKeepTheServiceOrder) {
    RemoteConfigSettings settings = With(FetchOutcome::Success, 0.0);
    // The names are deliberately out of alphabetical order, so a container that sorts them would
    // fail the last check.
    settings.values = Json{{"zeta", 1}, {"Device", "{}"}, {"alpha", 2}};
    auto& service = Service(settings);
    service.SetDefaults(Json{{"alpha", 0}, {"onlyDefault", "d"}});
    // A missing name would read 0 too, so it is the source on the next line that proves the
    // default was found.
    EXPECT_EQ(service.GetNumber("alpha"), 0.0);
    EXPECT_EQ(service.GetValue("alpha").Source(), RemoteValueSource::Default);

    bool done = false;
    service.FetchAndActivate([&](const FetchResult&) { done = true; });
    Frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(service.GetNumber("alpha"), 2.0);
    EXPECT_EQ(service.GetValue("alpha").Source(), RemoteValueSource::Remote);
    std::vector<std::string> names;
    for (const auto& [name, value] : service.AllValues())
        names.push_back(name);
    // Fetched names come first in their own order, then the defaults that no fetched value hides.
    // "alpha" is in both sets and is listed once, in its fetched place.
    EXPECT_THAT(names, ::testing::ElementsAre("zeta", "Device", "alpha", "onlyDefault"));
}

TEST_F(RemoteConfigTest, AValueSetByHandOutlivesLaterActivations) {
    auto& service = Service(With(FetchOutcome::Success, 0.0));
    service.SetValue("Accepted_Car_Ad_Active", false);
    service.FetchAndActivate({});
    Frames(2);
    EXPECT_FALSE(service.GetBool("Accepted_Car_Ad_Active"));
    // This reading shows that the activation did happen; without it the text would be empty and
    // the check above would prove nothing.
    EXPECT_EQ(service.GetText("Ad_60_Sec_Ad"), "false");
}

TEST_F(RemoteConfigTest, AnActivationReplacesTheEarlierActiveValues) {
    auto& service = Service(With(FetchOutcome::Success, 0.0));
    service.FetchAndActivate({});
    Frames(1);
    RemoteConfigSettings next = With(FetchOutcome::Success, 0.0);
    next.values = Json{{"Banner_Ad_Active", true}};
    // The settings are swapped between two fetches, so the second one brings a set that shares no
    // name with the first.
    service.SetSettings(next);
    service.FetchAndActivate({});
    Frames(1);
    EXPECT_TRUE(service.GetBool("Banner_Ad_Active"));
    // The sets are not merged: a name missing from the newer one is gone and reads false again.
    EXPECT_FALSE(service.GetBool("Accepted_Car_Ad_Active"));
}

TEST_F(RemoteConfigTest, CompletionsRunOnTheMainThreadAndWaitWhileTimeIsPaused) {
    auto& service = Service(With(FetchOutcome::Timeout, 2.0));
    engine.SetTimeScale(0.0);  // a fetch runs on real time
    const auto main = std::this_thread::get_id();
    std::optional<FetchResult> result;
    // A default-constructed id belongs to no thread, so the comparison below fails if the callback
    // never ran.
    std::thread::id where;
    service.Fetch([&](const FetchResult& r) {
        result = r;
        where = std::this_thread::get_id();
    });
    // Checks on both sides of the 2 s latency: nothing after 1.9 s, the result by 2.1 s, although
    // scaled time stands still.
    Run(1.9);
    EXPECT_FALSE(result.has_value());
    Run(0.2);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(where, main);
    EXPECT_THAT(result->error, ::testing::HasSubstr("timed out after 2 s"));
    EXPECT_EQ(service.InFlight(), 0u);
}

TEST_F(RemoteConfigTest, SettingsAreReadFromTheConfigSection) {
    const auto document = nlohmann::json::parse(R"({
        "remoteConfig": {"fetch": "timeout", "latencySeconds": 3,
                         "values": {"Ad_80_Sec_Ad": true, "DeviceSettings": {"platform": "Ios"}}},
        "other": {"ignored": true}})");
    // FromConfig receives the whole document and picks out its own section, so neighbours such as
    // "other" have no effect.
    const auto settings = RemoteConfigSettings::FromConfig(document);
    EXPECT_EQ(settings.fetch, FetchOutcome::Timeout);
    EXPECT_EQ(settings.latencySeconds, 3.0);
    EXPECT_EQ(settings.values["Ad_80_Sec_Ad"], true);
    EXPECT_EQ(settings.values["DeviceSettings"]["platform"], "Ios");
    // An absent section keeps every default.
    const auto defaults = RemoteConfigSettings::FromConfig(nlohmann::json::object());
    EXPECT_EQ(defaults.fetch, FetchOutcome::Success);
    EXPECT_TRUE(defaults.values.empty());
}

}  // namespace
