#pragma once
// A world with the ad controller and its analytics reporter side by side, as the scenes that
// start the game place them, and the platform services they talk to.

#include "ads/ad_constants.hpp"
#include "ads/ad_controller.hpp"
#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/device.hpp"
#include "platform/device/device_platform.hpp"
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
    platform::SceneObject& controllerObject;
    ads::AdController& controller;
    analytics::VexaAnalysisManager& reporter;
};

}  // namespace testing_support
