#pragma once
// Stand-in for the engine's own analytics facility: a custom event with a name and a dictionary
// from text keys to values. Its sink is `engine_analytics.jsonl` in the data folder, the same
// record shape as the analytics service's; every event is traced as kind `analytics` (channel
// "engine"). Name checks, the file and the in-memory list are those of AnalyticsRecorder.
//
// Thread-safe, like the analytics service.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_recorder.hpp"

#include "platform/engine/engine_system.hpp"

namespace platform {

class EngineAnalytics : public EngineSystem {
  public:
    static constexpr const char* kFileName = "engine_analytics.jsonl";
    static constexpr const char* kConfigSection = "engineAnalytics";

    using Dictionary = std::map<std::string, AnalyticsValue, std::less<>>;

    // Without `file`, events are kept in memory and traced only. `engine` must outlive this.
    explicit EngineAnalytics(Engine& engine, std::optional<std::filesystem::path> file = {},
                             AnalyticsSettings settings = {});

    // True when recorded; false when refused (the reason is logged). The dictionary's entries are
    // recorded in key order. Throws AnalyticsError while failing is configured.
    bool CustomEvent(std::string_view name, const Dictionary& data = {});

    std::vector<AnalyticsEvent> Events() const { return recorder_.Events(); }
    std::size_t EventCount() const { return recorder_.EventCount(); }
    void FailWith(std::optional<std::string> message) { recorder_.FailWith(std::move(message)); }
    const std::optional<std::filesystem::path>& File() const { return recorder_.File(); }

  private:
    AnalyticsRecorder recorder_;
};

}  // namespace platform
