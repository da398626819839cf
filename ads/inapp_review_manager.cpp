/*
 * Exposes the rate request as a named operation that starts a short routine on this behaviour.
 */
#include "ads/inapp_review_manager.hpp"

namespace ads {

InappReviewManager::InappReviewManager() {
    RegisterOperation("showRateMenu", &InappReviewManager::showRateMenu);
}

void InappReviewManager::showRateMenu() {
    StartRoutine(requireRate());
}

platform::Routine InappReviewManager::requireRate() {
    co_await platform::WaitRealSeconds(0.1);
}

}  // namespace ads
