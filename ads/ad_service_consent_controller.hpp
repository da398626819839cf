#pragma once
// A thin layer over the ad SDK's consent component: asks for this user's consent requirements,
// shows the consent form when one is required, and the privacy options form on request. Placed in
// the scene beside the ad controller, which holds it as its _consentController.
//
// The SDK answers on its worker thread; every completion here is handed to the main thread first,
// so `onComplete` always runs on the main thread, in a later frame than the call, and only while
// this behaviour lives.

#include <functional>
#include <string>

#include "platform/engine/behaviour.hpp"

namespace ads {

class AdServiceConsentController : public platform::Behaviour {
  public:
    // The error's text, empty on success.
    using Completion = std::function<void(const std::string& error)>;

    AdServiceConsentController();

    // The consent component's answer whether ads may be requested; false without an ad SDK.
    bool CanRequestAds() const;
    // Updates the consent information (not under the age of consent; debug geography off, the
    // ad controller's deviceIds as test devices). An update error completes with its message.
    // Otherwise, when ads may already be requested, completes with no error; when not, loads and
    // shows the consent form if one is required and completes with the form's error or none.
    void GatherConsent(Completion onComplete);
    // Lets the user revisit the choice; completes with the form's error or none.
    void ShowPrivacyOptionsForm(Completion onComplete);
    // Forgets the stored consent, as on a fresh install.
    void ResetConsentInformation();
};

}  // namespace ads
