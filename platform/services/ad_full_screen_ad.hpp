#pragma once
// What every full-screen ad object has in common (interstitial, rewarded, rewarded interstitial,
// app-open): the can-show query, destroy, the response information and the notifications of its
// life on screen. Made only by the SDK's load calls and handed to their completion handler.
//
// Every handler below runs on the SDK's worker thread, never on the caller's, and never after
// Destroy() returned or after the SDK was destroyed. A handler may call the SDK (load, show,
// destroy) but must not wait for the main thread and must not destroy the AdSdk; hand game work
// to the main-thread dispatcher. Setting a handler replaces the previous one; an empty function
// removes it. Thread-safe.
//
// Dropping the last handle without Destroy() does not silence a show that is under way: its
// remaining notifications still arrive, as they would from an SDK that holds its own reference.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/ad_error.hpp"
#include "platform/services/ad_format.hpp"
#include "platform/services/ad_response_info.hpp"
#include "platform/services/ad_reward.hpp"
#include "platform/services/ad_value.hpp"

namespace platform {

class AdSdkCore;

class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return unitId_; }

    // Loaded, not yet shown, not expired, not destroyed, and the SDK still running.
    bool CanShowAd() const;
    // No notification of this ad runs after this returns (when called on the worker thread,
    // after the running handler returns). Harmless to repeat.
    void Destroy();
    bool IsDestroyed() const;
    // Absent once destroyed.
    std::optional<ResponseInfo> GetResponseInfo() const;

    // The ad earned `value` (after its impression).
    void SetOnPaid(std::function<void(const AdValue& value)> handler);
    void SetOnImpressionRecorded(std::function<void()> handler);
    void SetOnClicked(std::function<void()> handler);
    void SetOnFullScreenContentOpened(std::function<void()> handler);
    void SetOnFullScreenContentClosed(std::function<void()> handler);
    // Show() could not put the ad on screen. An ad that failed by itself cannot be shown any
    // more; one refused because another full-screen ad was on screen still can.
    void SetOnFullScreenContentFailed(std::function<void(const AdError& error)> handler);

    // For the SDK: identifies this ad's record.
    std::uint64_t Id() const { return id_; }

  protected:
    FullScreenAd(std::shared_ptr<AdSdkCore> core, std::uint64_t id, AdFormat format,
                 std::string unitId);
    // Puts the ad on screen, asynchronously: opened, impression, paid, perhaps clicked, then
    // closed (when the format's userCloses is on, only after the user tapped the close control:
    // AdSdk::CloseFullScreenAd); or failed. `onEarned` (rewarded formats) runs when the user has
    // watched enough.
    void ShowAd(std::function<void(const Reward&)> onEarned);

    std::shared_ptr<AdSdkCore> core_;

  private:
    std::uint64_t id_;
    AdFormat format_;
    std::string unitId_;
};

}  // namespace platform
