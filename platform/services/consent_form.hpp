#pragma once
// A loaded consent form (ConsentInformation::LoadConsentForm). Showing it asks the user; the
// answer updates the consent status. Shown at most once. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ad_error.hpp"
#include "platform/services/ad_sdk_core_key.hpp"

namespace platform {

class AdSdkCore;

class ConsentForm {
  public:
    using Completion = std::function<void(std::optional<AdError> error)>;

    ConsentForm(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id)
        : core_(std::move(core)), id_(id) {}
    ConsentForm(const ConsentForm&) = delete;
    ConsentForm& operator=(const ConsentForm&) = delete;
    ~ConsentForm();

    // `onDismissed` runs on the SDK's worker thread once the user has answered or closed the
    // form (no error), or with the error when it cannot be shown (already shown, SDK gone: then
    // it does not run at all). It may call the SDK and must not wait for the main thread.
    void Show(Completion onDismissed);

  private:
    std::shared_ptr<AdSdkCore> core_;
    std::uint64_t id_;
};

}  // namespace platform
