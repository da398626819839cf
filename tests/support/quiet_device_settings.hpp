#pragma once
// A device-settings document with no device entries, for ad controllers placed by tests: the
// scenes ship a document, and one read whole that checks nothing logs nothing.

namespace testing_support {

inline constexpr const char* kQuietDeviceSettings =
    R"({"platform": "Android", "androidSettings": [], "iosSettings": [],)"
    R"( "lowEndDeviceSettings": {"banner": true, "adaptiveBanner": true, "native": true,)"
    R"( "staticAd": true, "interstitialAd": true, "RewardedAd": true,)"
    R"( "RewardedInterstitialAd": true, "appOpenAd": true},)"
    R"( "limitadsettings": {"banner": true, "adaptiveBanner": true, "native": true,)"
    R"( "staticAd": true, "interstitialAd": true, "RewardedAd": true,)"
    R"( "RewardedInterstitialAd": true, "appOpenAd": true},)"
    R"( "lowMemorySettings": {"banner": true, "adaptiveBanner": true, "native": true,)"
    R"( "staticAd": true, "interstitialAd": true, "RewardedAd": true,)"
    R"( "RewardedInterstitialAd": true, "appOpenAd": true}})";

}  // namespace testing_support
