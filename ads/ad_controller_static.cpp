// The static ad's operations: the first of the two interstitial ads of the SDK, on its own unit.
// The machine they run is in ad_controller_full_screen.cpp.

#include "ads/ad_controller.hpp"
#include "platform/services/ad_interstitial.hpp"

namespace ads {

void AdController::RequestAndLoadStaticlAd() {
    RequestSlot(Slot::Static);
}

void AdController::LoadAdStatic(const std::string& adUnitId) {
    LoadSlot(Slot::Static, adUnitId);
}

void AdController::Callback_StaticAdLoaded() {
    SlotLoadFinished(Slot::Static, true, 0);
}

void AdController::Callback_StaticAdLoadFailed() {
    SlotLoadFinished(Slot::Static, false, 0);
}

void AdController::ShowStaticAd(bool /*isShowLoading*/) {
    ShowSlot(Slot::Static);
}

bool AdController::IsStaticAdAvailable() {
    return staticAd != nullptr;
}

bool AdController::IsStaticAdIsAvailable() {
    return staticAd != nullptr;
}

void AdController::DestroyStaticAd() {
    DestroySlot(Slot::Static);
}

}  // namespace ads
