/*
 * Hands events and user properties to an AnalyticsRecorder set up with the "service" trace
 * channel; the checks, locking and storage all happen there.
 */
#include "platform/services/analytics_service.hpp"

namespace platform {

AnalyticsService::AnalyticsService(Engine& engine, std::optional<std::filesystem::path> file,
                                   AnalyticsSettings settings)
    : recorder_(engine, "analytics service", "service", std::move(file), std::move(settings)) {}

bool AnalyticsService::LogEvent(std::string_view name, std::vector<AnalyticsParameter> params) {
    return recorder_.Record(name, std::move(params));
}

bool AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    return recorder_.RecordUserProperty(name, value);
}

}  // namespace platform
