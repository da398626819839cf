// The reporter's two outside channels. Every send is guarded: an analytics failure is written to
// the log and never stops the calling game step.

#include <exception>

#include "analytics/vexa_analysis_manager.hpp"
#include "platform/device/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/analytics_service.hpp"
#include "platform/services/engine_analytics.hpp"

namespace analytics {

bool VexaAnalysisManager::SendCloud(const std::string& name,
                                    const std::vector<Parameter>& parameters) {
    auto* service = GetEngine().GetSystem<platform::AnalyticsService>();
    if (!service) {
        LogWarning("no analytics service: event '" + name + "' not sent");
        return false;
    }
    std::vector<platform::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    // No structured binding here: clang 14 (the fuzzing build) cannot capture one in a lambda.
    for (const auto& parameter : parameters)
        std::visit(
            [&](const auto& v) {
                converted.push_back({parameter.first, platform::AnalyticsValue(v)});
            },
            parameter.second);
    try {
        return service->LogEvent(name, std::move(converted));
    } catch (const std::exception& e) {
        LogWarning(e.what());
        return false;
    }
}

bool VexaAnalysisManager::SendEngine(const std::string& name, const Dictionary& dictionary) {
    auto* facility = GetEngine().GetSystem<platform::EngineAnalytics>();
    if (!facility) {
        LogWarning("no engine analytics facility: event '" + name + "' not sent");
        return false;
    }
    // The facility has its own dictionary type, so the texts are wrapped one by one. The keys come
    // from a map and are unique, so emplace drops none.
    platform::EngineAnalytics::Dictionary converted;
    for (const auto& [key, value] : dictionary)
        converted.emplace(key, platform::AnalyticsValue(value));
    try {
        return facility->CustomEvent(name, converted);
    } catch (const std::exception& e) {
        LogWarning(e.what());
        return false;
    }
}

std::string VexaAnalysisManager::VersionText() const {
    auto* device = GetEngine().GetSystem<platform::Application>();
    // Without an Application system the version reads as "1.0.0", so the ad events that use it as
    // a key still have one.
    return device ? device->Version() : std::string("1.0.0");
}

}  // namespace analytics
