#pragma once
// A trace as the report reads it: every record that parses, and every line that does not, with
// its number, so that a cut-off or damaged trace still gives a report that names what is wrong.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app::report {

struct TraceRecord {
    std::size_t line = 0;  // 1-based line of the file
    std::int64_t frame = 0;
    double t = 0.0;   // scaled seconds
    double rt = 0.0;  // seconds of the virtual clock: the time the report shows
    std::string kind;
    nlohmann::json fields;  // the whole record

    // The field `name` as text, or empty when absent or not text.
    std::string Text(const char* name) const;
};

struct BadLine {
    std::size_t line = 0;
    std::string message;
    std::string excerpt;  // the line's start, raw: escape before showing
};

struct TraceFile {
    std::vector<TraceRecord> records;
    std::vector<BadLine> badLines;
    std::size_t lines = 0;
    bool cutOff = false;  // the last line ends without a newline and does not parse
};

TraceFile ReadTrace(std::istream& in);

}  // namespace app::report
