#pragma once
// The engine log: three levels, any number of sinks (console, trace, capture for tests).
// Safe to write from any thread; sinks are called under the log's lock, in the order added.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view LevelName(LogLevel level);  // "info", "warning", "error"

class LogSink {
  public:
    virtual ~LogSink() = default;
    // Called with the log's lock held, on the writing thread; must not write to the log.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
  public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const LogSink* sink);

    // Prints lines to standard error through spdlog from `minimum` upwards; off by default so that
    // tests stay quiet.
    void EnableConsole(LogLevel minimum);
    void DisableConsole();

    // Lines written at each level since the log was made.
    std::size_t Count(LogLevel level) const;

  private:
    class ConsoleSink;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    std::shared_ptr<LogSink> console_;
    std::atomic<std::size_t> counts_[3] = {0, 0, 0};
};

// Keeps every line for tests to inspect.
class CapturingLogSink : public LogSink {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;           // a line equal to `text`
    bool ContainsSubstring(std::string_view part) const;  // a line containing `part`
    std::size_t CountOf(std::string_view text) const;     // lines equal to `text`
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace platform
