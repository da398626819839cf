/*
 * Plays a loaded form's one showing against its record in the core: Show tests and advances the
 * record's phase under the core's lock, then schedules the answer, and the destructor releases the
 * record.
 */
#include "platform/services/consent_form.hpp"

#include "platform/services/ad_sdk_core.hpp"

namespace platform {

ConsentForm::~ConsentForm() {
    auto lock = core_->Acquire();
    core_->Release(lock, id_);
}

void ConsentForm::Show(Completion onDismissed) {
    auto lock = core_->Acquire();
    if (core_->Stopped())
        return;
    AdSdkCore* core = core_.get();
    AdSdkCore::Record* record = core->Find(id_);
    if (!record)
        return;
    const auto& latency = core->Config().consent.formLatency;
    const double delay = core->Draws().Range(latency.min, latency.max);
    core->RecordCall("consent-form-show", "consent", "");
    // A refused show still reports through scheduled work, so onDismissed is not called from
    // inside Show.
    if (record->phase != AdSdkCore::Phase::Ready) {
        core->Schedule(0.0, id_, [core, onDismissed = std::move(onDismissed)] {
            auto error = AdSdkCore::ConsentError(AdErrorCode::FormFailed,
                                                 "The form has already been shown.");
            core->RecordCall("consent-form-failed", "consent", error.message);
            return AdSdkCore::Bind(onDismissed, std::optional<AdError>(error));
        });
        return;
    }
    // Marked before the answer is scheduled and under the same lock, so a second Show during the
    // delay is already refused.
    record->phase = AdSdkCore::Phase::Used;
    core->Schedule(delay, id_, [core, onDismissed = std::move(onDismissed)] {
        return core->AnswerConsentForm("consent-form", onDismissed);
    });
}

}  // namespace platform
