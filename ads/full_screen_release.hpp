#pragma once
// Letting go of a full-screen ad object. One that is on screen now (shown and not closed yet) is
// only let go: destroying it would silence its close, and the player would be left with an ad
// page that never goes and a controller that never hears of it. Any other is destroyed through
// the SDK. Main thread.

#include <memory>

namespace platform {
class Engine;
class FullScreenAd;
}  // namespace platform

namespace ads {

// The SDK has `ad` on screen now.
bool IsOnScreen(const platform::Engine& engine, const platform::FullScreenAd& ad);

// Destroys `ad` unless it is on screen; the handle stays. Empty: nothing.
void ReleaseAd(const platform::Engine& engine, const std::shared_ptr<platform::FullScreenAd>& ad);

// ReleaseAd, and the handle is cleared.
template <class Ad>
void Release(const platform::Engine& engine, std::shared_ptr<Ad>& ad) {
    ReleaseAd(engine, ad);
    ad.reset();
}

}  // namespace ads
