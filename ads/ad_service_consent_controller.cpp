/*
 * Turns the ad SDK's consent calls into completions that carry one string, empty meaning success.
 * GatherConsent chains up to two SDK requests, the update and then the form, and each SDK answer
 * is posted to the engine's dispatcher before any scene state is touched. The callbacks carry the
 * engine pointer, a Ref to this behaviour and the caller's completion, so nothing is kept in
 * members between the steps.
 */
#include "ads/ad_service_consent_controller.hpp"

#include <optional>
#include <utility>

#include "ads/ad_controller.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/services/ad_sdk.hpp"

namespace ads {

namespace {

// The text handed on: the error's message, or its full form when the message is empty, so that
// a failure never reads as success.
std::string TextOf(const std::optional<platform::AdError>& error) {
    // No error becomes the empty string, which callers read as success.
    if (!error)
        return {};
    return error->message.empty() ? error->ToString() : error->message;
}

}  // namespace

AdServiceConsentController::AdServiceConsentController() {
    RegisterOperation("ResetConsentInformation",
                      &AdServiceConsentController::ResetConsentInformation);
}

bool AdServiceConsentController::CanRequestAds() const {
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    // A missing SDK short-circuits to false, so ads stay blocked until the consent component can
    // be asked.
    return sdk && sdk->Consent().CanRequestAds();
}

void AdServiceConsentController::GatherConsent(Completion onComplete) {
    LogInfo("Gathering consent.");
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning("AdServiceConsentController: no ad SDK, consent cannot be gathered");
        if (onComplete)
            onComplete("no ad SDK");
        return;
    }
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.debugGeography = platform::DebugGeography::Disabled;
    // Without a live ad controller the request still goes out, with testDeviceIds left at its
    // default.
    if (auto* controller = LiveAdController())
        parameters.debugSettings.testDeviceIds = controller->deviceIds;

    platform::Engine* engine = &GetEngine();
    // The Ref lets the later steps find out whether this behaviour still exists; a captured `this`
    // could dangle by the time the SDK answers.
    platform::Ref<AdServiceConsentController> self(this);
    // The SDK outlives every notification it sends and is destroyed before the engine, so the
    // engine's dispatcher is there for each of them.
    sdk->Consent().Update(parameters, [engine, self,
                                       onComplete](std::optional<platform::AdError> error) {
        // The error is moved into the posted work because the callback's parameter is gone once
        // the callback returns.
        engine->Dispatcher().Post([engine, self, onComplete, error = std::move(error)] {
            auto* consent = self.Get();
            if (!consent)
                return;
            if (error) {
                if (onComplete)
                    onComplete(TextOf(error));
                return;
            }
            // This is asked only after a successful update, so the answer rests on the refreshed
            // information; a yes ends the chain without a form.
            if (consent->CanRequestAds()) {
                if (onComplete)
                    onComplete({});
                return;
            }
            // Looked up again instead of captured, since this work runs later than the call that
            // first found the SDK.
            auto* sdk = engine->GetSystem<platform::AdSdk>();
            if (!sdk)
                return;
            sdk->Consent().LoadAndShowConsentFormIfRequired(
                [engine, self, onComplete](std::optional<platform::AdError> formError) {
                    // The form's answer comes through a second SDK callback and needs its own hop
                    // to the main thread.
                    engine->Dispatcher().Post([self, onComplete, formError = std::move(formError)] {
                        if (self && onComplete)
                            onComplete(TextOf(formError));
                    });
                });
        });
    });
}

void AdServiceConsentController::ShowPrivacyOptionsForm(Completion onComplete) {
    LogInfo("Showing privacy options form.");
    auto* sdk = GetEngine().GetSystem<platform::AdSdk>();
    if (!sdk) {
        LogWarning("AdServiceConsentController: no ad SDK, no privacy options form");
        if (onComplete)
            onComplete("no ad SDK");
        return;
    }
    platform::Engine* engine = &GetEngine();
    platform::Ref<AdServiceConsentController> self(this);
    sdk->Consent().ShowPrivacyOptionsForm(
        [engine, self, onComplete](std::optional<platform::AdError> error) {
            engine->Dispatcher().Post([self, onComplete, error = std::move(error)] {
                // The Ref is tested when the posted work runs, not when it is queued, so a
                // behaviour destroyed in between gets no completion.
                if (self && onComplete)
                    onComplete(TextOf(error));
            });
        });
}

void AdServiceConsentController::ResetConsentInformation() {
    if (auto* sdk = GetEngine().GetSystem<platform::AdSdk>())
        sdk->Consent().Reset();
}

}  // namespace ads
