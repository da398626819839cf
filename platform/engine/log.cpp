/*
 * Counts every line by level, then passes it under one mutex to the added sinks and last to the
 * console sink, if enabled. The mutex is not recursive, so a sink must not call back into the log
 * from its Write. The capturing sink has a mutex of its own because its readers do not hold the
 * log's.
 */
#include "platform/engine/log.hpp"

#include <algorithm>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace platform {

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Uses spdlog's single-threaded sink, which does no locking; the mutex held in Log::Write keeps
// its calls apart.
class Log::ConsoleSink : public LogSink {
  public:
    explicit ConsoleSink(LogLevel minimum)
        : logger_("checkpoint", std::make_shared<spdlog::sinks::stderr_sink_st>()) {
        logger_.set_pattern("[%l] %v");
        // Filters the console alone: with Warning as minimum, an Info line is still counted and
        // still reaches the other sinks.
        logger_.set_level(ToSpd(minimum));
    }
    void Write(LogLevel level, std::string_view text) override {
        // The text goes in as an argument, not as the format, so braces in it print unchanged.
        logger_.log(ToSpd(level), "{}", text);
    }

  private:
    static spdlog::level::level_enum ToSpd(LogLevel level) {
        switch (level) {
            case LogLevel::Info:
                return spdlog::level::info;
            case LogLevel::Warning:
                return spdlog::level::warn;
            case LogLevel::Error:
                return spdlog::level::err;
        }
        return spdlog::level::info;
    }
    spdlog::logger logger_;
};

Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view text) {
    // The level is the index: Info 0, Warning 1, Error 2. Counting precedes the lock, so Count may
    // briefly include a line no sink has received.
    counts_[static_cast<int>(level)].fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(mutex_);
    for (auto& sink : sinks_)
        sink->Write(level, text);
    if (console_)
        console_->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
    std::lock_guard lock(mutex_);
    // Waits for a write in progress, so the log no longer calls the sink once this returns.
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void Log::EnableConsole(LogLevel minimum) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier console sink, so enabling twice changes the minimum without doubling
    // lines.
    console_ = std::make_shared<ConsoleSink>(minimum);
}

void Log::DisableConsole() {
    std::lock_guard lock(mutex_);
    console_.reset();
}

std::size_t Log::Count(LogLevel level) const {
    return counts_[static_cast<int>(level)].load(std::memory_order_relaxed);
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<CapturingLogSink::Line> CapturingLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CapturingLogSink::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_)
        if (line.level == level)
            out.push_back(line.text);
    return out;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    // Takes no lock here, since CountOf locks the same non-recursive mutex.
    return CountOf(text) > 0;
}

bool CapturingLogSink::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [part](const Line& l) { return l.text.find(part) != std::string::npos; });
}

std::size_t CapturingLogSink::CountOf(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [text](const Line& l) { return l.text == text; }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
