#pragma once
// A banner view: a strip (or rectangle) of the screen that loads and shows banner ads. Made by
// AdSdk::CreateBannerView; visible from the start, so an ad shows as soon as it loads unless the
// view was hidden. An ad records one impression, and earns once, the first time it is visible.
//
// Every handler below runs on the SDK's worker thread, never after Destroy() returned or after
// the SDK was destroyed; the rules of FullScreenAd apply (may call the SDK, must not wait for the
// main thread or destroy the AdSdk). Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/ad_error.hpp"
#include "platform/services/ad_position.hpp"
#include "platform/services/ad_request.hpp"
#include "platform/services/ad_response_info.hpp"
#include "platform/services/ad_sdk_core_key.hpp"
#include "platform/services/ad_size.hpp"
#include "platform/services/ad_value.hpp"

namespace platform {

class AdSdkCore;

// Where a banner view sits on the screen, in pixels from the top-left corner (y down).
struct BannerScreenRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const BannerScreenRect&) const = default;
};

class BannerView {
  public:
    BannerView(AdSdkCoreKey, std::shared_ptr<AdSdkCore> core, std::uint64_t id, std::string unitId,
               double density);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    const std::string& AdUnitId() const { return unitId_; }

    // Loads an ad into the view; a load still under way is superseded (its outcome is never
    // reported).
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // No notification of this view runs after this returns. Harmless to repeat.
    void Destroy();
    bool IsDestroyed() const;

    void SetPosition(AdPosition position);
    // Top-left corner in dp; the position becomes AdPosition::Custom.
    void SetPosition(int x, int y);
    AdPosition GetPosition() const;

    // The size with a full width resolved to the screen's; 0 x 0 once destroyed.
    AdSize GetSize() const;
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;

    // The view's rectangle on the screen: anchored at its position inside the safe area (centred
    // on the screen for Center; Custom counts dp from the screen's top-left corner). Empty once
    // destroyed. Whether anything shows there is IsVisible() && IsLoaded().
    std::optional<BannerScreenRect> ScreenRect() const;

    bool IsVisible() const;
    // An ad is in the view.
    bool IsLoaded() const;
    // Of the ad in the view; absent before the first fill and once destroyed.
    std::optional<ResponseInfo> GetResponseInfo() const;

    void SetOnLoaded(std::function<void()> handler);
    void SetOnFailedToLoad(std::function<void(const AdError& error)> handler);
    void SetOnPaid(std::function<void(const AdValue& value)> handler);
    void SetOnImpressionRecorded(std::function<void()> handler);
    void SetOnClicked(std::function<void()> handler);
    // A click opened the ad's landing page over the game, and the user came back.
    void SetOnFullScreenContentOpened(std::function<void()> handler);
    void SetOnFullScreenContentClosed(std::function<void()> handler);

    std::uint64_t Id() const { return id_; }

  private:
    std::shared_ptr<AdSdkCore> core_;
    std::uint64_t id_;
    std::string unitId_;
    double density_;
};

}  // namespace platform
