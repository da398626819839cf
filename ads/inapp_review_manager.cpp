/*
 * Runs the in-app review as a chain: showRateMenu starts the routine, which pauses, requests a
 * flow and launches it from the request's callback. A failure at any stage is logged and ends the
 * chain.
 */
#include "ads/inapp_review_manager.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"
#include "platform/services/review_service.hpp"

namespace ads {

InappReviewManager::InappReviewManager() {
    RegisterOperation("showRateMenu", &InappReviewManager::showRateMenu);
}

void InappReviewManager::showRateMenu() {
    StartRoutine(requireRate());
}

platform::Routine InappReviewManager::requireRate() {
    co_await platform::WaitRealSeconds(0.1);
    auto* service = GetEngine().GetSystem<platform::ReviewService>();
    if (!service) {
        LogWarning("In-app review: no review service in this run");
        co_return;
    }
    // The callbacks may run after this object is gone, so they hold a Ref and look the manager up
    // each time instead of capturing `this`; a null result ends them quietly.
    platform::Ref<InappReviewManager> self(this);
    service->RequestReviewFlow([self, service](const platform::ReviewRequestResult& request) {
        auto* manager = self.Get();
        if (!manager)
            return;
        if (!request.flow) {
            manager->LogWarning("In-app review flow not available: " + request.error);
            return;
        }
        service->LaunchReviewFlow(*request.flow, [self](const platform::ReviewLaunchResult& r) {
            if (auto* m = self.Get())
                m->LogInfo(r.ok ? "In-app review flow finished"
                                : "In-app review flow failed: " + r.error);
        });
    });
}

}  // namespace ads
