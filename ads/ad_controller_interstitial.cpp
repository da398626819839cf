// The interstitial ad's operations: the second of the two interstitial ads of the SDK, on its own
// unit. The machine they run is in ad_controller_full_screen.cpp.

#include "ads/ad_controller.hpp"
#include "platform/services/ad_interstitial.hpp"

namespace ads {

void AdController::RequestAndLoadInterstitialAd() {
    RequestSlot(Slot::Interstitial);
}

void AdController::LoadAdInterstitial(const std::string& adUnitId) {
    LoadSlot(Slot::Interstitial, adUnitId);
}

void AdController::Callback_InterstitialAdLoaded() {
    SlotLoadFinished(Slot::Interstitial, true, 0);
}

void AdController::Callback_InterstitialAdLoadFailed() {
    SlotLoadFinished(Slot::Interstitial, false, 0);
}

void AdController::ShowInterstitialAd(bool /*isShowLoading*/) {
    ShowSlot(Slot::Interstitial);
}

bool AdController::IsInterstitialAdAvailable() {
    return interstitialAd != nullptr;
}

bool AdController::IsInterstitialAdIsAvailable() {
    return interstitialAd != nullptr;
}

void AdController::DestroyInterstitialAd() {
    DestroySlot(Slot::Interstitial);
}

}  // namespace ads
