#include "ads/ad_service_consent_controller.hpp"

#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ads/startup_fixture.hpp"

namespace {

using ::testing::HasSubstr;

struct ConsentCase {
    const char* name;
    bool required;
    platform::AdSdkConfig::FormOutcome form;
    double updateFailure;
    const char* error;  // nullptr: completes with no error
    bool canRequestAds;
};

class GatherConsent : public ads_test::StartupFixture,
                      public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(GatherConsent, CompletesOnceOnTheMainThreadWithTheOutcome) {
    const ConsentCase& c = GetParam();
    World world;
    world.sdk.consent.required = c.required;
    world.sdk.consent.formOutcome = c.form;
    world.sdk.consent.updateFailure = c.updateFailure;
    Install(world);
    Place();
    Frames(1);
    const auto main = std::this_thread::get_id();
    int calls = 0;
    std::string error;
    bool onMain = false;
    consent->GatherConsent([&](const std::string& e) {
        ++calls;
        error = e;
        onMain = std::this_thread::get_id() == main;
    });
    EXPECT_EQ(calls, 0);
    Run(10.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMain);
    if (c.error)
        EXPECT_THAT(error, HasSubstr(c.error));
    else
        EXPECT_EQ(error, "");
    EXPECT_EQ(consent->CanRequestAds(), c.canRequestAds);
    EXPECT_TRUE(log->Contains("Gathering consent."));
}

using Form = platform::AdSdkConfig::FormOutcome;

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GatherConsent,
    ::testing::Values(ConsentCase{"NotRequired", false, Form::Consent, 0.0, nullptr, true},
                      ConsentCase{"RequiredAndGiven", true, Form::Consent, 0.0, nullptr, true},
                      ConsentCase{"FormDismissed", true, Form::Dismiss, 0.0, nullptr, false},
                      ConsentCase{"FormFails", true, Form::Error, 0.0, "", false},
                      ConsentCase{"UpdateFails", true, Form::Consent, 1.0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GatherConsentAlone, WithoutAnSdkCompletesAtOnceWithAnError) {
    platform::Engine engine;
    auto& consent = engine.CreateObject("Consent").AddBehaviour<ads::AdServiceConsentController>();
    std::optional<std::string> error;
    consent.GatherConsent([&](const std::string& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->empty());
    EXPECT_FALSE(consent.CanRequestAds());
}

class ConsentController : public ads_test::StartupFixture {};

TEST_F(ConsentController, GoneBeforeTheAnswerCallsNothing) {
    Install();
    Place();
    Frames(1);
    int calls = 0;
    consent->GatherConsent([&](const std::string&) { ++calls; });
    consent->Object().Destroy();
    Run(10.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(ConsentController, ResetForgetsTheConsent) {
    Install();
    Place();
    Run(10.0);
    ASSERT_TRUE(consent->CanRequestAds());
    consent->ResetConsentInformation();
    EXPECT_FALSE(consent->CanRequestAds());
}

}  // namespace
