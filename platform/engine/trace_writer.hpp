#pragma once
// The run's trace: JSON Lines, one record a line, flushed per record so that a crash leaves every
// complete line readable. Each record carries `frame`, `t` (scaled seconds), `rt` (real seconds)
// and `kind`. Safe to write from any thread.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class TraceWriter {
  public:
    // Opens (truncates) `path`; throws std::runtime_error when it cannot.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Called by the engine at the start of every frame.
    void SetClock(std::int64_t frame, double scaledTime, double realTime);

    // Writes `fields` with the clock and `kind` added in front.
    void Write(std::string_view kind, const nlohmann::json& fields);

    std::size_t Records() const;

  private:
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::int64_t frame_ = 0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    std::size_t records_ = 0;
};

}  // namespace platform
