#pragma once
// The SDK's consent component: whether this user must be asked for consent, whether ads may be
// requested, and the forms that ask (the consent form and the privacy options form). The state
// lives for the SDK's life; Reset forgets it. Queries are thread-safe and answer from the last
// completed update.
//
// Every completion runs on the SDK's worker thread, exactly once per call while the SDK lives
// (never after it was destroyed). It may call the SDK and must not wait for the main thread or
// destroy the AdSdk; hand game work to the main-thread dispatcher.

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ad_error.hpp"
#include "platform/services/consent_form.hpp"
#include "platform/services/consent_request_parameters.hpp"

namespace platform {

class AdSdkCore;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

class ConsentInformation {
  public:
    using Completion = std::function<void(std::optional<AdError> error)>;
    using FormLoaded =
        std::function<void(std::shared_ptr<ConsentForm> form, std::optional<AdError> error)>;

    explicit ConsentInformation(std::shared_ptr<AdSdkCore> core) : core_(std::move(core)) {}

    // Fetches this user's consent requirements. With an error the state stays as it was.
    void Update(const ConsentRequestParameters& parameters, Completion onComplete);

    ConsentStatus GetConsentStatus() const;
    // Consent was obtained or is not required.
    bool CanRequestAds() const;
    bool IsConsentFormAvailable() const;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const;
    // Back to Unknown, as on a fresh install.
    void Reset();

    // A consent form, or FormUnavailable when none applies (update first).
    void LoadConsentForm(FormLoaded onLoaded);
    // When consent is required: loads the form, shows it, completes once the user answered
    // (or with the form's error). Otherwise completes at once with no error.
    void LoadAndShowConsentFormIfRequired(Completion onComplete);
    // Lets the user revisit the choice; FormNotRequired when the privacy options are not
    // required for this user.
    void ShowPrivacyOptionsForm(Completion onComplete);

  private:
    std::shared_ptr<AdSdkCore> core_;
};

}  // namespace platform
