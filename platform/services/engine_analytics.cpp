/*
 * Turns a dictionary into a parameter list and passes it to the recorder, whose answer CustomEvent
 * returns; the map's sorted iteration is what puts the parameters in key order.
 */
#include "platform/services/engine_analytics.hpp"

namespace platform {

EngineAnalytics::EngineAnalytics(Engine& engine, std::optional<std::filesystem::path> file,
                                 AnalyticsSettings settings)
    : recorder_(engine, "engine analytics", "engine", std::move(file), std::move(settings)) {}

bool EngineAnalytics::CustomEvent(std::string_view name, const Dictionary& data) {
    std::vector<AnalyticsParameter> params;
    params.reserve(data.size());
    for (const auto& [key, value] : data)
        params.push_back({key, value});
    return recorder_.Record(name, std::move(params));
}

}  // namespace platform
