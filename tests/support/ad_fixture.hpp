#pragma once
// A world with the ad controller, its analytics reporter and its consent controller side by side,
// as the scenes that start the game place them, and the platform services they talk to: the ad
// SDK on the virtual clock and the resources the controller's start-up loads. No address is
// pinged, so the start-up takes its no-internet path at once.

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "ads/ad_service_consent_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
#include "platform/services/ad_sdk.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"
#include "tests/support/engine_fixture.hpp"

namespace testing_support {

class AdFixture : public EngineFixture {
  protected:
    AdFixture();
    ~AdFixture() override;

    // Events the analytics service recorded, by name only.
    std::vector<std::string> CloudNames() const;
    std::vector<std::string> EngineNames() const;

    platform::AnalyticsService& cloud;
    platform::EngineAnalytics& engineAnalytics;
    platform::DevicePlatform device;
    platform::AdSdk& sdk;
    platform::SceneObject& controllerObject;
    ads::AdController& controller;
    analytics::VexaAnalysisManager& reporter;
    ads::AdServiceConsentController& consent;
};

}  // namespace testing_support
