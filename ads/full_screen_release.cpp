/*
 * Destroys a full-screen ad unless the SDK's on-screen record carries its id; with no SDK system
 * or no such record, the ad counts as off screen and is destroyed.
 */
#include "ads/full_screen_release.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/ad_sdk.hpp"

namespace ads {

bool IsOnScreen(const platform::Engine& engine, const platform::FullScreenAd& ad) {
    const auto* sdk = engine.GetSystem<platform::AdSdk>();
    const auto screen = sdk ? sdk->FullScreenAdOnScreen() : std::nullopt;
    return screen && screen->adId == ad.Id();
}

void ReleaseAd(const platform::Engine& engine, const std::shared_ptr<platform::FullScreenAd>& ad) {
    if (ad && !IsOnScreen(engine, *ad))
        ad->Destroy();
}

}  // namespace ads
