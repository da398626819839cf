/*
 * Stores each network's consent setting in the shared core and records the change in the trace.
 * The setters take the core's lock first, then give up if the core has stopped, so a late call
 * neither changes a setting nor leaves an entry. GetPrivacy has no such check and still answers
 * after the stop.
 */
#include "platform/services/ad_mediation_adapters.hpp"

#include "platform/services/ad_sdk_core.hpp"

namespace platform {

namespace {
// Call with the core's lock held, as the setters do. Sable consent given with message version 2
// becomes "SableMediationAdapter gdpr-status=true version=2"; without extra text, nothing follows
// the value.
void Record(AdSdkCore& core, std::string_view adapter, std::string_view setting, bool value,
            std::string_view extra = {}) {
    std::string result =
        std::string(adapter) + " " + std::string(setting) + "=" + (value ? "true" : "false");
    if (!extra.empty())
        result += " " + std::string(extra);
    core.RecordCall("adapter-consent", "", std::move(result));
}
}  // namespace

void MediationAdapters::SetHarborHasUserConsent(bool consent) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->mediationPrivacy.harborHasUserConsent = consent;
    Record(*core_, kHarbor, "has-user-consent", consent);
}

void MediationAdapters::SetLumenConsentStatus(bool consent) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->mediationPrivacy.lumenConsentStatus = consent;
    Record(*core_, kLumen, "consent-status", consent);
}

void MediationAdapters::SetQuillGdprConsent(bool consent) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->mediationPrivacy.quillGdprConsent = consent;
    Record(*core_, kQuill, "gdpr-consent", consent);
}

void MediationAdapters::SetSableGdprStatus(bool consent, std::string_view consentMessageVersion) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    core_->mediationPrivacy.sableGdprStatus = consent;
    core_->mediationPrivacy.sableConsentMessageVersion = std::string(consentMessageVersion);
    Record(*core_, kSable, "gdpr-status", consent, "version=" + std::string(consentMessageVersion));
}

MediationAdapters::Privacy MediationAdapters::GetPrivacy() const {
    auto lock = core_->Acquire();
    return core_->mediationPrivacy;
}

}  // namespace platform
