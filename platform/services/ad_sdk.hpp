#pragma once
// The simulated mobile advertising SDK: initialization with mediation adapter states, request
// configuration, loads of the four full-screen formats, banner views, the consent component and
// the ad inspector. Behaviour (fill, latency, failures, revenue) comes from AdSdkConfig and every
// draw from the SDK's own generator seeded from the run's seed.
//
// Calls are thread-safe and return at once; every outcome arrives later as a notification on the
// SDK's one worker thread, owned by this object and joined by its destructor. No notification
// runs after the destructor returned. Handlers may call the SDK, must not wait for the main
// thread and must never destroy the AdSdk; hand game work to engine.Dispatcher().
//
// Each call and each notification is written to the trace (kind "ad": call, format, result) and
// kept in History().
//
// Added to the engine as a system (engine.AddSystem<AdSdk>(engine, definition)), which the engine
// destroys before anything the worker thread reaches; found with engine.GetSystem<AdSdk>().

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_system.hpp"
#include "platform/services/ad_app_open.hpp"
#include "platform/services/ad_banner_view.hpp"
#include "platform/services/ad_error.hpp"
#include "platform/services/ad_format.hpp"
#include "platform/services/ad_history.hpp"
#include "platform/services/ad_initialization_status.hpp"
#include "platform/services/ad_interstitial.hpp"
#include "platform/services/ad_mediation_adapters.hpp"
#include "platform/services/ad_position.hpp"
#include "platform/services/ad_request.hpp"
#include "platform/services/ad_request_configuration.hpp"
#include "platform/services/ad_rewarded.hpp"
#include "platform/services/ad_rewarded_interstitial.hpp"
#include "platform/services/ad_sdk_config.hpp"
#include "platform/services/ad_sdk_definition.hpp"
#include "platform/services/ad_size.hpp"
#include "platform/services/consent_information.hpp"

namespace platform {

class Engine;
class AdSdkCore;

class AdSdk : public EngineSystem {
  public:
    // A load completes with the ad, or with no ad and the error.
    template <class Ad>
    using LoadCompletion =
        std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

    // Virtual timing adds an AdSdkClock to `engine`.
    explicit AdSdk(Engine& engine, const AdSdkDefinition& definition = {});
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // --- Start-up ------------------------------------------------------------------------------
    // Starts the adapters once; every call completes (later calls once the first finished) with
    // the adapter states in configured order.
    void Initialize(std::function<void(const InitializationStatus& status)> onComplete);
    bool IsInitialized() const;
    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;
    MediationAdapters& Mediation() { return mediation_; }
    ConsentInformation& Consent() { return consent_; }
    // Completes when the user closes the inspector, or with NotInitialized before
    // initialization finished.
    void OpenAdInspector(std::function<void(std::optional<AdError> error)> onClosed);

    // --- Ads -----------------------------------------------------------------------------------
    // An empty unit identifier fails with InvalidRequest; no network with Network; no fill with
    // NoFill. Loads do not wait for initialization.
    void LoadInterstitialAd(std::string unitId, const AdRequest& request,
                            LoadCompletion<InterstitialAd> onLoaded);
    void LoadRewardedAd(std::string unitId, const AdRequest& request,
                        LoadCompletion<RewardedAd> onLoaded);
    void LoadRewardedInterstitialAd(std::string unitId, const AdRequest& request,
                                    LoadCompletion<RewardedInterstitialAd> onLoaded);
    void LoadAppOpenAd(std::string unitId, const AdRequest& request,
                       LoadCompletion<AppOpenAd> onLoaded);
    // A view of `size` (kFullWidth is the screen's width) at `position`, visible, empty until
    // LoadAd.
    std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size,
                                                 AdPosition position);

    // --- The full-screen ad on screen (what the phone shows over the game) ----------------------
    struct ScreenAd {
        AdFormat format = AdFormat::Interstitial;
        std::string unitId;
        std::uint64_t adId = 0;  // FullScreenAd::Id()
        bool closable = false;   // its close control is offered
        // A rewarded ad the user closes: seconds until it has run its length and earned its
        // reward (0 from then on); absent for every other ad.
        std::optional<double> secondsToReward;
    };
    // The full-screen ad that is open and has not closed yet; none when the game is on screen.
    std::optional<ScreenAd> FullScreenAdOnScreen() const;
    // The user taps the close control of the ad on screen: the ad closes (its closed notification
    // follows on the worker). False, and nothing happens, when no ad is on screen, its control is
    // not offered yet, or it is closing already.
    bool CloseFullScreenAd();

    // --- Behaviour switches (the console's `fill FORMAT on|off`, `network on|off`) -------------
    // On: every later load of the format fills; off: none does. Draws are made as usual, so a
    // switch does not shift the rest of the run's random sequence.
    void SetFill(AdFormat format, bool on);
    // Back to the configured fill probability.
    void ClearFill(AdFormat format);
    std::optional<bool> GetFill(AdFormat format) const;
    // Without the network, loads fail with Network and consent updates fail.
    void SetNetworkAvailable(bool available);

    // --- Time ----------------------------------------------------------------------------------
    AdSdkTiming Timing() const { return timing_; }
    // The SDK's clock: virtual seconds in virtual timing, wall seconds since construction in real
    // time.
    double Now() const;
    // Virtual timing: moves the clock to `time` (never back) and returns once every
    // notification due by then has run. AdSdkClock calls it each frame; tests may call it
    // directly. Not from a notification handler.
    void AdvanceTo(double time);

    // --- What happened -------------------------------------------------------------------------
    std::vector<AdHistory::Entry> History() const;
    AdHistory::Counts Counts(AdFormat format) const;
    // One line per format that saw any request: requests, fills, shows, impressions, revenue.
    std::string Summary() const;
    const AdSdkConfig& Config() const { return config_; }

  private:
    template <class Ad>
    void Load(AdFormat format, std::string unitId, const AdRequest& request,
              LoadCompletion<Ad> onLoaded);

    AdSdkConfig config_;
    AdSdkTiming timing_;
    std::shared_ptr<AdSdkCore> core_;
    MediationAdapters mediation_;
    ConsentInformation consent_;
};

}  // namespace platform
