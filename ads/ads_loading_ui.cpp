#include "ads/ads_loading_ui.hpp"

#include <cmath>

#include "ads/ad_controller.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

AdsLoadingUI::AdsLoadingUI() {
    RegisterField("duration", &AdsLoadingUI::duration);
}

void AdsLoadingUI::OnEnable() {
    StartRoutine(Wait());
}

platform::Routine AdsLoadingUI::Wait() {
    // A wait that is not a number would never end and leave the overlay up for good.
    co_await platform::WaitRealSeconds(std::isfinite(duration) && duration > 0.0 ? duration : 0.0);
    // Removal takes effect at the end of the frame, so the order of these two does not matter to
    // the controller; the overlay is gone before the ad it hands over to can open.
    GetEngine().Destroy(Object());
    if (auto* controller = LiveAdController())
        controller->DestroyAdsLoadingUI();
}

}  // namespace ads
