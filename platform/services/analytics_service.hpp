#pragma once
// Stand-in for the mobile analytics service: events by name with typed parameters, and user
// properties. The default sink is `analytics.jsonl` in the data folder, one record a line:
//   {"name":"Ads_Analysis","params":{"Ads":"BANNER"}}
//   {"userProperty":"tier","value":"gold"}
// Every event is also traced as kind `analytics` (channel "service"). Name checks, the file and
// the in-memory list are those of AnalyticsRecorder.
//
// Thread-safe: the ad SDK's worker thread may send as well as the main thread.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_recorder.hpp"

#include "platform/engine/engine_system.hpp"

namespace platform {

class AnalyticsService : public EngineSystem {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kConfigSection = "analytics";

    // Without `file`, events are kept in memory and traced only. `engine` must outlive this.
    explicit AnalyticsService(Engine& engine, std::optional<std::filesystem::path> file = {},
                              AnalyticsSettings settings = {});

    // True when recorded; false when refused (the reason is logged). Throws AnalyticsError while
    // failing is configured, as the real service raises: guard the send where it must not stop
    // the caller.
    bool LogEvent(std::string_view name, std::vector<AnalyticsParameter> params = {});
    bool SetUserProperty(std::string_view name, std::string_view value);

    std::vector<AnalyticsEvent> Events() const { return recorder_.Events(); }
    std::size_t EventCount() const { return recorder_.EventCount(); }
    std::map<std::string, std::string> UserProperties() const { return recorder_.UserProperties(); }
    // Starts (with a message) or ends (nullopt) a simulated outage.
    void FailWith(std::optional<std::string> message) { recorder_.FailWith(std::move(message)); }
    const std::optional<std::filesystem::path>& File() const { return recorder_.File(); }

  private:
    AnalyticsRecorder recorder_;
};

}  // namespace platform
