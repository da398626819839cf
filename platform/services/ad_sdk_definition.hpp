#pragma once
// What an AdSdk is made from (filled with defaults, passed to the constructor, not kept).

#include <cstdint>

#include "platform/services/ad_sdk_config.hpp"

namespace platform {

enum class AdSdkTiming {
    // Latencies are in the engine's virtual seconds: each frame the engine tells the SDK its time
    // and waits until every notification due by then was delivered (AdSdkClock).
    Virtual,
    // Notifications come on their own schedule against the wall clock (`--realtime`).
    RealTime,
};

// The screen the banners are laid out on; the app copies it from the device settings.
struct AdScreen {
    int widthPixels = 2400;
    int heightPixels = 1080;
    double density = 2.75;  // pixels per dp
    // What cut-outs and gesture bars take from each edge, in pixels; banners keep clear of it.
    double safeLeft = 0.0;
    double safeTop = 0.0;
    double safeRight = 0.0;
    double safeBottom = 0.0;

    int WidthDp() const { return static_cast<int>(widthPixels / density); }
};

struct AdSdkDefinition {
    AdSdkConfig config = AdSdkConfig::Defaults();
    // The run's seed; the SDK derives its own generator from it.
    std::uint64_t seed = 1;
    AdSdkTiming timing = AdSdkTiming::Virtual;
    AdScreen screen;
};

}  // namespace platform
