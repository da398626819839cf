// The consent component: the gathering flow the game runs (update, then the form when needed)
// in virtual and real time, the privacy options form, loaded forms and reset.

#include <future>

#include <gtest/gtest.h>

#include "tests/platform/services/ad_sdk_fixture.hpp"

namespace {

using namespace platform;
using ad_sdk_testing::AdSdkFixture;
using ad_sdk_testing::PredictableConfig;
using ad_sdk_testing::With;

// One run of the gathering flow: the config overrides and request parameters that go in, then the
// state expected once the flow has completed. An empty `error` means the flow must complete
// without one; otherwise just the error code is compared.
struct GatherCase {
    const char* name;
    nlohmann::json consent;  // over the predictable consent section
    ConsentRequestParameters parameters;
    ConsentStatus status;
    bool canRequestAds;
    std::optional<AdErrorCode> error;
    bool formShown;
};

// The geography counts only on a listed device: with required set to false, Eea for "SIMULATOR"
// ends in Obtained, while the same geography for "SOMEONE-ELSE" stays at NotRequired.
ConsentRequestParameters Debug(DebugGeography geography, std::vector<std::string> devices) {
    ConsentRequestParameters p;
    p.debugSettings.debugGeography = geography;
    p.debugSettings.testDeviceIds = std::move(devices);
    return p;
}

ConsentRequestParameters UnderAge() {
    ConsentRequestParameters p;
    p.tagForUnderAgeOfConsent = true;
    return p;
}

const GatherCase kGatherCases[] = {
    {"required, the user consents",
     {{"required", true}},
     {},
     ConsentStatus::Obtained,
     true,
     std::nullopt,
     true},
    {"required, the user closes the form",
     {{"required", true}, {"formOutcome", "dismiss"}},
     {},
     ConsentStatus::Required,
     false,
     std::nullopt,
     true},
    {"required, the form fails",
     {{"required", true}, {"formOutcome", "error"}},
     {},
     ConsentStatus::Required,
     false,
     AdErrorCode::FormFailed,
     true},
    {"not required",
     {{"required", false}},
     {},
     ConsentStatus::NotRequired,
     true,
     std::nullopt,
     false},
    {"EEA debug geography on this test device",
     {{"required", false}},
     Debug(DebugGeography::Eea, {"SIMULATOR"}),
     ConsentStatus::Obtained,
     true,
     std::nullopt,
     true},
    {"EEA debug geography on another device",
     {{"required", false}},
     Debug(DebugGeography::Eea, {"SOMEONE-ELSE"}),
     ConsentStatus::NotRequired,
     true,
     std::nullopt,
     false},
    {"outside-EEA debug geography on this test device",
     {{"required", true}},
     Debug(DebugGeography::NotEea, {"SIMULATOR"}),
     ConsentStatus::NotRequired,
     true,
     std::nullopt,
     false},
    {"a user under the age of consent",
     {{"required", true}},
     UnderAge(),
     ConsentStatus::NotRequired,
     true,
     std::nullopt,
     false},
    {"the update fails",
     {{"required", true}, {"updateFailure", 1.0}},
     {},
     ConsentStatus::Unknown,
     false,
     AdErrorCode::ConsentUpdateFailed,
     false},
};

// Joins the SDK fixture with a timing parameter, so that each row of the table runs once in
// virtual time and once in real time.
class ConsentGathering : public AdSdkFixture, public ::testing::WithParamInterface<AdSdkTiming> {};

TEST_P(ConsentGathering, EndsAsTheUserAndTheRegionDecide) {
    const AdSdkTiming timing = GetParam();
    for (const GatherCase& c : kGatherCases) {
        SCOPED_TRACE(c.name);
        // A copy, because the table is const and serves both timings, while the real-time run adds
        // latencies of its own.
        nlohmann::json consent = c.consent;
        // Real latencies have to be waited out, so they are cut to 2 ms for the update and 5 ms
        // for the form.
        if (timing == AdSdkTiming::RealTime) {
            consent["updateLatency"] = 0.002;
            consent["formLatency"] = 0.005;
        }
        MakeSdk(With(PredictableConfig(), {{"consent", consent}}), 7, timing);
        ConsentInformation& info = sdk->Consent();

        // A promise accepts one value only, so a flow that completed twice would throw
        // std::future_error instead of passing unnoticed.
        std::promise<std::optional<AdError>> done;
        auto complete = [&done](std::optional<AdError> error) { done.set_value(error); };
        // The flow ends here on a failed update or when ads are already allowed, as with "not
        // required". Otherwise the same completion is handed on to the form. With {"required",
        // true} the update leaves ads disallowed, the form is shown, and its result ends the flow.
        info.Update(c.parameters, [&info, complete](std::optional<AdError> error) {
            if (error || info.CanRequestAds())
                complete(error);
            else
                info.LoadAndShowConsentFormIfRequired(complete);
        });
        auto result = done.get_future();
        // Virtual time is driven from here, while the real-time run relies on the wait below.
        if (timing == AdSdkTiming::Virtual)
            Run(5.0);
        // This must be an ASSERT: get() on a future that is not ready would block, and a flow that
        // never completes would hang the test.
        ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        const auto error = result.get();

        EXPECT_EQ(error.has_value(), c.error.has_value());
        // A mismatch in presence has already been reported above. Both sides are checked again
        // because reading an empty optional is undefined.
        if (error && c.error) {
            EXPECT_EQ(error->code, *c.error);
        }
        EXPECT_EQ(info.GetConsentStatus(), c.status);
        EXPECT_EQ(info.CanRequestAds(), c.canRequestAds);
        bool formShown = false;
        // A form counts as shown if the history records how it ended, be it dismissed or failed.
        // That is why the row whose form fails still expects `formShown`, and the row whose update
        // fails does not.
        for (const auto& entry : sdk->History())
            formShown = formShown || entry.call == "consent-form-dismissed" ||
                        entry.call == "consent-form-failed";
        EXPECT_EQ(formShown, c.formShown);
        // `info` refers into this SDK, so it must not be used past this point; the next row builds
        // an SDK and takes the reference anew.
        sdk.reset();
    }
}

// The lambda supplies the test name suffixes, which googletest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(BothTimings, ConsentGathering,
                         ::testing::Values(AdSdkTiming::Virtual, AdSdkTiming::RealTime),
                         [](const auto& info) {
                             return info.param == AdSdkTiming::Virtual ? "Virtual" : "RealTime";
                         });

using ConsentTest = AdSdkFixture;

// Runs `call` with a completion and returns what it completed with.
std::optional<AdError> Completed(const std::function<void(ConsentInformation::Completion)>& call,
                                 const std::function<void(double)>& run) {
    // The outer optional tells whether the completion ran, the inner one whether it carried an
    // error. With a single optional, a completion that never came would look like success.
    std::optional<std::optional<AdError>> heard;
    call([&heard](std::optional<AdError> error) { heard = error; });
    run(5.0);
    EXPECT_TRUE(heard) << "no completion";
    // When nothing was heard this returns "no error", but the EXPECT above has already failed the
    // test.
    return heard ? *heard : std::nullopt;
}

TEST_F(ConsentTest, TheStateBeforeAnyUpdateIsUnknown) {
    MakeSdk();
    auto& info = sdk->Consent();
    EXPECT_EQ(info.GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(info.CanRequestAds());
    EXPECT_FALSE(info.IsConsentFormAvailable());
    EXPECT_EQ(info.GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Unknown);
}

// After an update, the privacy options form either runs and leaves consent Obtained, or is refused
// with FormNotRequired and leaves the status at NotRequired.
TEST_F(ConsentTest, PrivacyOptionsAreOfferedOnlyWhereConsentIsRequired) {
    auto run = [this](double s) { Run(s); };
    for (bool required : {true, false}) {
        SCOPED_TRACE(required ? "required" : "not required");
        MakeSdk(With(PredictableConfig(), {{"consent", {{"required", required}}}}));
        auto& info = sdk->Consent();
        EXPECT_FALSE(Completed([&info](auto done) { info.Update({}, done); }, run));
        EXPECT_EQ(info.GetPrivacyOptionsRequirementStatus(),
                  required ? PrivacyOptionsRequirementStatus::Required
                           : PrivacyOptionsRequirementStatus::NotRequired);
        const auto error =
            Completed([&info](auto done) { info.ShowPrivacyOptionsForm(done); }, run);
        EXPECT_EQ(error.has_value(), !required);
        if (error) {
            EXPECT_EQ(error->code, AdErrorCode::FormNotRequired);
        }
        EXPECT_EQ(info.GetConsentStatus(),
                  required ? ConsentStatus::Obtained : ConsentStatus::NotRequired);
        sdk.reset();
    }
}

// Follows one SDK through a load that is too early, a good load, two shows of the same form, a
// second update and a reset. Each step depends on the state left by the one before.
TEST_F(ConsentTest, ALoadedFormIsShownOnceAndAGivenConsentIsRemembered) {
    MakeSdk();
    auto& info = sdk->Consent();
    std::optional<AdError> loadError;
    std::shared_ptr<ConsentForm> form;
    // Each load overwrites both variables, so the checks after a Run see the latest load only.
    auto keep = [&](std::shared_ptr<ConsentForm> f, std::optional<AdError> e) {
        form = f;
        loadError = e;
    };
    info.LoadConsentForm(keep);  // before any update: nothing to load
    Run(1.0);
    EXPECT_FALSE(form);
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->code, AdErrorCode::FormUnavailable);

    // No completion is passed; the outcome is read from the state after the Run.
    info.Update({}, {});
    Run(1.0);
    EXPECT_TRUE(info.IsConsentFormAvailable());
    info.LoadConsentForm(keep);
    Run(1.0);
    ASSERT_TRUE(form);
    auto run = [this](double s) { Run(s); };
    EXPECT_FALSE(Completed([&form](auto done) { form->Show(done); }, run));
    EXPECT_EQ(info.GetConsentStatus(), ConsentStatus::Obtained);
    // The form was used up by the first show, so the second completes with FormFailed rather than
    // staying silent.
    const auto again = Completed([&form](auto done) { form->Show(done); }, run);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code, AdErrorCode::FormFailed);

    info.Update({}, {});
    Run(1.0);
    EXPECT_EQ(info.GetConsentStatus(), ConsentStatus::Obtained);
    // Reset acts within the call: the status is back to Unknown with no Run in between.
    info.Reset();
    EXPECT_EQ(info.GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(info.CanRequestAds());
}

}  // namespace
