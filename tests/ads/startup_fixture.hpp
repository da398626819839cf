#pragma once
// A world for the ad controller's start-up: the device with its HTTP client (results delivered in
// the frame after each request, so runs repeat exactly), the analytics sinks, the remote
// configuration service and the ad SDK on the virtual clock, the loopback endpoint to ping, the
// resources the start-up loads by name, and a trace of the run that the tests read back.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_controller.hpp"
#include "ads/ad_service_consent_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/device/loopback_endpoint.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/remote_config_service.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace ads_test {

// A device-settings document with no device entries: read whole, it checks nothing and logs
// nothing. Place gives it to the controller unless `configure` sets another.
extern const char* const kQuietDeviceSettings;

// What a start-up test runs in.
struct StartupWorld {
    platform::AdSdkConfig sdk = platform::AdSdkConfig::Defaults();
    // RealTime: the SDK answers on its own thread while frames run, as on a phone.
    platform::AdSdkTiming timing = platform::AdSdkTiming::Virtual;
    platform::RemoteConfigSettings remote;
    // Empty: the loopback endpoint's ping address.
    std::optional<std::vector<std::string>> pings;
    bool offline = false;
    // Templates the start-up loads; off to see it go on without them.
    bool deviceSettingsTemplate = true;
    bool dispatcherTemplate = true;
};

class StartupFixture : public testing_support::EngineFixture {
  protected:
    using World = StartupWorld;

    StartupFixture();
    ~StartupFixture() override;

    // Adds the platform systems and resources of `world`. Call once, before Place.
    void Install(World world = {});
    // Sets the pinged addresses (the document "WebsiteSettingsData").
    void SetPings(const std::vector<std::string>& addresses);

    // The scene object "AdController" with the controller, its reporter and (unless `consent` is
    // off) its consent controller, made in one batch so that `configure` sets the fields before
    // the controller is created. Its start-up begins with the next frame.
    ads::AdController& Place(const std::function<void(ads::AdController&)>& configure = {},
                             bool withConsent = true);

    // The trace's records so far, as "kind: text": log lines as their text, ad SDK records as
    // "ad: call", analytics as "analytics: name".
    std::vector<std::string> Story() const;
    // The log lines of the trace, in order.
    std::vector<std::string> LogLines() const;
    // The real time of the first log line equal to `text`; nullopt when there is none.
    std::optional<double> TimeOfLine(const std::string& text) const;
    std::vector<nlohmann::json> Records() const;

    std::string PingUrl() const { return endpoint.PingUrl(); }

    testing_support::TempFolder folder;
    platform::LoopbackEndpoint endpoint;
    std::optional<platform::DevicePlatform> device;
    platform::AdSdk* sdk = nullptr;
    platform::RemoteConfigService* remote = nullptr;
    ads::AdController* controller = nullptr;
    ads::AdServiceConsentController* consent = nullptr;
};

// A TCP listener on 127.0.0.1 that never accepts: the kernel completes each connection and takes
// the request, and no answer ever comes.
class SilentPeer {
  public:
    SilentPeer();
    ~SilentPeer();
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;
    std::string Url() const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

// A loopback peer that answers 200 "ok" to every request, `delaySeconds` after it came.
class SlowPeer {
  public:
    explicit SlowPeer(double delaySeconds);
    ~SlowPeer();
    SlowPeer(const SlowPeer&) = delete;
    SlowPeer& operator=(const SlowPeer&) = delete;
    std::string Url() const;

  private:
    void Serve();

    double delaySeconds_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ads_test
