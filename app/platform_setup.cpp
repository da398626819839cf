/*
 * Fills a fresh engine with the platform systems, building them from sections of the config
 * document and from the run options. The device goes in early because its screen measurements are
 * read twice later: once for the interface layout and once, turned into margins and a density, for
 * the ad SDK. A standard exception thrown by parsing or by a system's construction leaves here as
 * one StartError whose text names the config.
 */
#include "app/platform_setup.hpp"

#include <stdexcept>

#include "app/app_config.hpp"
#include "app/app_options.hpp"
#include "app/start_error.hpp"
#include "platform/animation/animation_system.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/particles/particle_effect_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "platform/services/installed_packages.hpp"
#include "platform/services/remote_config_service.hpp"
#include "platform/services/review_service.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {

namespace {

// The interface lays itself out on the device's screen.
platform::Screen ScreenOf(const platform::Device& device) {
    // The values are copied once, so a later change of the device's size or orientation does not
    // reach the interface through this Screen.
    platform::Screen screen;
    screen.width = device.ScreenWidth();
    screen.height = device.ScreenHeight();
    screen.dpi = device.Dpi();
    screen.orientation = device.Orientation();
    const auto safe = device.SafeArea();
    screen.safeArea = {safe.x, safe.y, safe.width, safe.height};
    return screen;
}

}  // namespace

void InstallPlatform(platform::Engine& engine, const AppOptions& options, const AppConfig& config) {
    const auto& document = config.Document();
    // The block covers the building of the systems as well as the reading of their settings, so
    // both kinds of failure are reported alike. The handler takes no system out again: those added
    // before the failure are still in the engine when StartError leaves.
    try {
        engine.AddSystem<platform::Input>(engine);

        platform::HttpClientOptions http;
        // On the virtual clock an answer is seen when it would have arrived.
        http.virtualClock = !options.realtime;
        auto device = platform::DevicePlatform::Install(
            engine, platform::DeviceSettings::FromJson(config.Section("device")), http);
        // An offline run is set in two places, here on the device and below on the ad SDK, and the
        // two must agree.
        if (options.offline)
            device.device.SetOnline(false);

        engine.AddSystem<platform::PhysicsWorld>(engine);
        engine.AddSystem<platform::AnimationSystem>();
        engine.AddSystem<platform::AudioSystem>();
        engine.AddSystem<platform::ParticleEffectSystem>();
        engine.AddSystem<platform::RenderSettings>(engine);
        auto& ui = engine.AddSystem<platform::UiSystem>(engine);
        ui.SetScreen(ScreenOf(device.device));

        // Both analytics services share one settings type but read different config sections and
        // use different file names, which keeps their settings and data apart.
        engine.AddSystem<platform::AnalyticsService>(
            engine, options.dataDir / platform::AnalyticsService::kFileName,
            platform::AnalyticsSettings::FromConfig(document, "analytics"));
        engine.AddSystem<platform::EngineAnalytics>(
            engine, options.dataDir / platform::EngineAnalytics::kFileName,
            platform::AnalyticsSettings::FromConfig(document, "engineAnalytics"));
        engine.AddSystem<platform::RemoteConfigService>(
            engine, platform::RemoteConfigSettings::FromConfig(document));
        engine.AddSystem<platform::ReviewService>(engine,
                                                  platform::ReviewSettings::FromConfig(document));
        engine.AddSystem<platform::InstalledPackages>(
            platform::InstalledPackages::FromConfig(document));

        platform::AdSdkDefinition ads;
        ads.config = platform::AdSdkConfig::FromJson(document);
        ads.seed = options.seed;
        ads.timing =
            options.realtime ? platform::AdSdkTiming::RealTime : platform::AdSdkTiming::Virtual;
        ads.screen.widthPixels = device.device.ScreenWidth();
        ads.screen.heightPixels = device.device.ScreenHeight();
        // Android's density scale, where 160 dpi is 1.0: a 480 dpi screen gives 3.0. The divisor
        // is a double so that a fraction such as 420 / 160 = 2.625 survives.
        ads.screen.density = device.device.Dpi() / 160.0;
        const auto safe = device.device.SafeArea();  // bottom-left origin
        ads.screen.safeLeft = safe.x;
        ads.screen.safeBottom = safe.y;
        // The device gives a rectangle but the SDK wants margins, so right and top are what
        // remains beyond the rectangle's far edges. On a screen 2400 high with safe.y 60 and
        // safe.height 2240, safeBottom is 60 and safeTop is 2400 - 2300 = 100.
        ads.screen.safeRight = device.device.ScreenWidth() - (safe.x + safe.width);
        ads.screen.safeTop = device.device.ScreenHeight() - (safe.y + safe.height);
        auto& sdk = engine.AddSystem<platform::AdSdk>(engine, ads);
        if (options.offline)
            sdk.SetNetworkAvailable(false);
    } catch (const std::exception& e) {
        // Most readers name the key path as "config ads.fill: ..." already.
        const std::string what = e.what();
        // The prefix is added only where it is absent: "bad value" becomes "config: bad value",
        // while "config ads.fill: ..." passes unchanged.
        throw StartError(
            what.starts_with("config ") || what.starts_with("config:") ? what : "config: " + what);
    }
}

}  // namespace app
