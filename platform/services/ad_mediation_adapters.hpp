#pragma once
// The privacy settings of the four mediation adapters the SDK ships with. Each network takes the
// user's consent in its own form, so each has its own setter. Thread-safe; the settings are
// recorded in the trace and kept for the run's summary, and serving does not depend on them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AdSdkCore;

class MediationAdapters {
  public:
    // Adapter class names, as initialization and response information report them.
    static constexpr std::string_view kHarbor = "HarborMediationAdapter";
    static constexpr std::string_view kLumen = "LumenMediationAdapter";
    static constexpr std::string_view kQuill = "QuillMediationAdapter";
    static constexpr std::string_view kSable = "SableMediationAdapter";

    struct Privacy {
        std::optional<bool> harborHasUserConsent;
        std::optional<bool> lumenConsentStatus;
        std::optional<bool> quillGdprConsent;
        std::optional<bool> sableGdprStatus;
        std::string sableConsentMessageVersion;
    };

    explicit MediationAdapters(std::shared_ptr<AdSdkCore> core) : core_(std::move(core)) {}

    void SetHarborHasUserConsent(bool consent);
    void SetLumenConsentStatus(bool consent);
    void SetQuillGdprConsent(bool consent);
    void SetSableGdprStatus(bool consent, std::string_view consentMessageVersion);

    Privacy GetPrivacy() const;

  private:
    std::shared_ptr<AdSdkCore> core_;
};

}  // namespace platform
