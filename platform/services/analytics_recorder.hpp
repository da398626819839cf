#pragma once
// The shared workings of the two analytics stand-ins, the analytics service and the engine's own
// analytics facility: checks names, keeps every recorded event in memory, appends each to its
// JSON Lines file (one event a line, written out per event, so that a crash leaves every complete
// line readable) and traces it as kind `analytics` with `name`, `params` and `channel`.
//
// Thread-safe: events may come from the ad SDK's worker thread as well as from the main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Engine;

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> params;  // in the order sent
    bool operator==(const AnalyticsEvent&) const = default;
};

// Raised by a send while the stand-in is told to fail, as a real service raises during an outage;
// callers that guard their sends catch it.
class AnalyticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct AnalyticsSettings {
    // When set, every send raises AnalyticsError with this text and records nothing.
    std::optional<std::string> failWith;

    // Reads the section `section` of a config document: {"failWith": text}. Throws ConfigError.
    static AnalyticsSettings FromConfig(const nlohmann::json& document, std::string_view section);
};

class AnalyticsRecorder {
  public:
    // `label` names the recorder in log lines ("analytics service"); `channel` is the trace
    // records' `channel` field ("service", "engine"). Without `file`, events are kept in memory
    // and traced only; a file that cannot be opened is a logged error and the same. An existing
    // file is appended to. `engine` must outlive the recorder.
    AnalyticsRecorder(Engine& engine, std::string label, std::string channel,
                      std::optional<std::filesystem::path> file, AnalyticsSettings settings);
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // Records one event; true when recorded. Refused, with a logged warning giving the reason:
    // an empty or unprintable event or parameter name, a parameter name given twice, a number
    // that is not finite. A name that a typical mobile analytics service would drop (longer than
    // 40 characters, not starting with a letter, anything but letters, digits and '_') is
    // recorded exactly as sent, with one warning per such name naming the rule.
    // Throws AnalyticsError while failing is configured.
    bool Record(std::string_view name, std::vector<AnalyticsParameter> params);
    // The same checks for the name (at most 24 characters); the value is text.
    bool RecordUserProperty(std::string_view name, std::string_view value);

    // Starts (with a message) or ends (nullopt) the simulated outage of FromConfig's `failWith`.
    void FailWith(std::optional<std::string> message);

    std::vector<AnalyticsEvent> Events() const;
    std::size_t EventCount() const;
    std::map<std::string, std::string> UserProperties() const;
    const std::optional<std::filesystem::path>& File() const { return file_; }

  private:
    enum class NameKind { Event, Parameter, UserProperty };

    void ThrowIfFailing() const;
    // Why `name` cannot be recorded, if it cannot.
    static std::optional<std::string> Unrecordable(std::string_view name);
    // One warning per distinct name that a typical service would drop. Called with mutex_ held.
    void WarnOnce(NameKind kind, std::string_view name, std::size_t maxLength);
    void AppendLine(const std::string& line);

    Engine& engine_;
    const std::string label_;
    const std::string channel_;
    const std::optional<std::filesystem::path> file_;

    mutable std::mutex mutex_;
    std::optional<std::string> failWith_;
    int fd_ = -1;
    bool lastWriteFailed_ = false;
    bool lineOpen_ = false;  // a write stopped inside a line; the next one starts on a new line
    std::vector<AnalyticsEvent> events_;
    std::map<std::string, std::string> userProperties_;
    std::set<std::pair<NameKind, std::string>> warned_;
};

}  // namespace platform
