/*
 * Plays out consent requests with latencies and failures drawn from the configuration, and keeps
 * the result in the core's consent state. A request with a completion takes the core's lock,
 * returns without calling back if the core has stopped, records the call and schedules the rest.
 * The scheduled step returns the completion bound to its result instead of calling it. Update
 * fills the state that the form requests test, so it has to complete before a form can be loaded
 * or the privacy options shown.
 */
#include "platform/services/consent_information.hpp"

#include <algorithm>

#include "platform/services/ad_sdk_core.hpp"

namespace platform {

namespace {

constexpr std::string_view kConsent = "consent";
// Answers that need no user or server come after a moment, never from inside the call.
constexpr double kQuickAnswer = 0.05;

const char* StatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "not required";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    // Reached only by a value outside the enumerators, which then reads as unknown in the call
    // record.
    return "unknown";
}

const char* GeographyName(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Disabled:
            return "disabled";
        case DebugGeography::Eea:
            return "eea";
        case DebugGeography::NotEea:
            return "not-eea";
    }
    return "disabled";
}

// Callers hold the core's lock, because the draw source belongs to the shared core.
double Draw(AdSdkCore& core, const AdSdkConfig::Range& range) {
    return core.Draws().Range(range.min, range.max);
}

}  // namespace

// Settles the outcome during the call, from the parameters, the network state and the draws; the
// scheduled step only applies it. The parameters are therefore not needed after the return, and a
// network change during the delay does not alter the answer.
void ConsentInformation::Update(const ConsentRequestParameters& parameters, Completion onComplete) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    const auto& config = core->Config();
    const double delay = Draw(*core, config.consent.updateLatency);
    // Drawn even when the network is down, so an update uses the same draws however it ends. With
    // updateFailure at 0.1, a draw of 0.03 fails and one of 0.1 does not.
    const bool fails = core->Draws().Unit() < config.consent.updateFailure;
    const auto& testIds = parameters.debugSettings.testDeviceIds;
    const bool testDevice =
        std::find(testIds.begin(), testIds.end(), config.deviceId) != testIds.end();
    core->RecordCall(
        "consent-update", kConsent,
        std::string("under-age=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false") +
            " debug-geography=" + GeographyName(parameters.debugSettings.debugGeography) +
            (testDevice ? " (test device)" : ""));

    // Later tests win over earlier ones. With a configured false, a listed test device set to Eea
    // gets true, and the under-age tag then turns it back to false. On an unlisted device the
    // debug geography changes nothing.
    bool required = config.consent.required;
    if (testDevice && parameters.debugSettings.debugGeography == DebugGeography::Eea)
        required = true;
    if (testDevice && parameters.debugSettings.debugGeography == DebugGeography::NotEea)
        required = false;
    if (parameters.tagForUnderAgeOfConsent)
        required = false;

    std::optional<AdError> error;
    // A missing network takes precedence over a drawn failure, so the message names the network
    // when both apply.
    if (!core->networkAvailable)
        error = AdSdkCore::ConsentError(AdErrorCode::ConsentUpdateFailed,
                                        "Consent information could not be updated: no network.");
    else if (fails)
        error = AdSdkCore::ConsentError(AdErrorCode::ConsentUpdateFailed,
                                        "Consent information could not be updated: the server "
                                        "did not answer.");

    core->Schedule(delay, 0, [core, required, error, onComplete = std::move(onComplete)] {
        // Leaves before the state is touched, so a failed update keeps the earlier status, form
        // availability and privacy requirement.
        if (error) {
            core->RecordCall("consent-update-failed", kConsent, error->message);
            return AdSdkCore::Bind(onComplete, error);
        }
        auto& state = core->consent;
        if (required) {
            // A choice the user made earlier stands.
            if (state.status != ConsentStatus::Obtained)
                state.status = ConsentStatus::Required;
            state.formAvailable = true;
            state.privacy = core->Config().consent.privacyOptionsRequired
                                ? PrivacyOptionsRequirementStatus::Required
                                : PrivacyOptionsRequirementStatus::NotRequired;
        } else {
            // Unlike the branch above, this replaces Obtained as well. If a later update requires
            // consent again, the status becomes Required and the user is asked anew.
            state.status = ConsentStatus::NotRequired;
            state.formAvailable = false;
            state.privacy = PrivacyOptionsRequirementStatus::NotRequired;
        }
        core->RecordCall("consent-updated", kConsent, StatusName(state.status));
        return AdSdkCore::Bind(onComplete, std::optional<AdError>());
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() const {
    auto lock = core_->Acquire();
    return core_->consent.status;
}

bool ConsentInformation::CanRequestAds() const {
    auto lock = core_->Acquire();
    const auto status = core_->consent.status;
    // Unknown gives false, so ads stay blocked until an update has succeeded.
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

bool ConsentInformation::IsConsentFormAvailable() const {
    auto lock = core_->Acquire();
    return core_->consent.formAvailable;
}

PrivacyOptionsRequirementStatus ConsentInformation::GetPrivacyOptionsRequirementStatus() const {
    auto lock = core_->Acquire();
    return core_->consent.privacy;
}

void ConsentInformation::Reset() {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    // Clears status, form availability and privacy requirement together, so they cannot disagree.
    // Work already scheduled is not cancelled here: an update still in its delay writes its answer
    // into the cleared state.
    core_->consent = {};
    core_->RecordCall("consent-reset", kConsent, "");
}

// Form availability is tested at the call and not again on delivery. The core's record for the
// form is made only when the load completes, so a refused load leaves no record behind.
void ConsentInformation::LoadConsentForm(FormLoaded onLoaded) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    const double delay = Draw(*core, core->Config().consent.updateLatency);
    core->RecordCall("consent-form-load", kConsent, "");
    if (!core->consent.formAvailable) {
        core->Schedule(kQuickAnswer, 0, [core, onLoaded = std::move(onLoaded)] {
            auto error = AdSdkCore::ConsentError(AdErrorCode::FormUnavailable,
                                                 "No consent form is available.");
            core->RecordCall("consent-form-failed", kConsent, error.message);
            return AdSdkCore::Bind(onLoaded, std::shared_ptr<ConsentForm>(),
                                   std::optional<AdError>(error));
        });
        return;
    }
    core->Schedule(delay, 0, [core, onLoaded = std::move(onLoaded)]() -> AdSdkCore::Notify {
        const std::uint64_t id = core->AddRecord({});
        core->RecordCall("consent-form-loaded", kConsent, "");
        // Holds a shared pointer to the core, since the form will own a share of it. The form is
        // built even when onLoaded is empty: destroying it at once releases the record added
        // above, which would otherwise have no owner.
        return [onLoaded, self = core->shared_from_this(), id] {
            auto form = std::make_shared<ConsentForm>(AdSdkCoreKey{}, self, id);
            if (onLoaded)
                onLoaded(std::move(form), std::nullopt);
        };
    });
}

// Goes straight to the core's answer step, without a ConsentForm or a record, so the
// single-showing rule of ConsentForm::Show plays no part here.
void ConsentInformation::LoadAndShowConsentFormIfRequired(Completion onComplete) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    const double delay = Draw(*core, core->Config().consent.formLatency);
    // Unknown counts as not required too, so a call made before the first successful update
    // completes without an error and without asking. The decision is fixed here, while the skipped
    // entry below records the status found on delivery.
    const bool required = core->consent.status == ConsentStatus::Required;
    core->RecordCall("consent-form-load-show", kConsent, required ? "required" : "not required");
    if (!required) {
        core->Schedule(kQuickAnswer, 0, [core, onComplete = std::move(onComplete)] {
            core->RecordCall("consent-form-skipped", kConsent, StatusName(core->consent.status));
            return AdSdkCore::Bind(onComplete, std::optional<AdError>());
        });
        return;
    }
    core->Schedule(delay, 0, [core, onComplete = std::move(onComplete)] {
        return core->AnswerConsentForm("consent-form", onComplete);
    });
}

// Tests the privacy requirement and not the consent status, so a user whose status is Obtained can
// still reopen the choice.
void ConsentInformation::ShowPrivacyOptionsForm(Completion onComplete) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    const double delay = Draw(*core, core->Config().consent.formLatency);
    core->RecordCall("privacy-options-show", kConsent, "");
    // Unknown is refused like NotRequired, so this fails until an update has set the requirement.
    if (core->consent.privacy != PrivacyOptionsRequirementStatus::Required) {
        core->Schedule(kQuickAnswer, 0, [core, onComplete = std::move(onComplete)] {
            auto error = AdSdkCore::ConsentError(AdErrorCode::FormNotRequired,
                                                 "The privacy options form is not required.");
            core->RecordCall("privacy-options-failed", kConsent, error.message);
            return AdSdkCore::Bind(onComplete, std::optional<AdError>(error));
        });
        return;
    }
    // Shares the answer step with the consent form; only the label passed for it differs.
    core->Schedule(delay, 0, [core, onComplete = std::move(onComplete)] {
        return core->AnswerConsentForm("privacy-options", onComplete);
    });
}

}  // namespace platform
