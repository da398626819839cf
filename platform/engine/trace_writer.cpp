/*
 * Appends JSON records to a file, each stamped with the clock last given to SetClock. One mutex
 * guards clock, file and count, so lines from several threads do not mix and a record never
 * carries half of a clock update.
 */
#include "platform/engine/trace_writer.hpp"

#include <cmath>
#include <stdexcept>

namespace platform {

TraceWriter::TraceWriter(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_)
        throw std::runtime_error("cannot open trace file '" + path + "'");
}

TraceWriter::~TraceWriter() {
    if (file_)
        std::fclose(file_);
}

void TraceWriter::SetClock(std::int64_t frame, double scaledTime, double realTime) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
    time_ = scaledTime;
    realTime_ = realTime;
}

void TraceWriter::Write(std::string_view kind, const nlohmann::json& fields) {
    std::lock_guard lock(mutex_);
    // Rounded to microseconds so that traces of equal runs compare equal as text.
    auto round = [](double seconds) { return std::round(seconds * 1e6) / 1e6; };
    // Keeps insertion order, which puts the clock and kind ahead of the caller's fields.
    nlohmann::ordered_json record;
    record["frame"] = frame_;
    record["t"] = round(time_);
    record["rt"] = round(realTime_);
    record["kind"] = kind;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            record[it.key()] = it.value();
    // Indent -1 keeps the record on one line. Invalid UTF-8 is written as the replacement
    // character; the default handler would throw.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
    ++records_;
}

std::size_t TraceWriter::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

}  // namespace platform
