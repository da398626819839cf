#include "app/report/trace_file.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace app::report {

namespace {

constexpr std::size_t kExcerptBytes = 200;
// Our records nest three levels deep and stay well under a few kilobytes; past these a line is
// refused before it is parsed, so that no line can exhaust the stack or the memory.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxLineBytes = 1 << 20;

// The deepest nesting of arrays and objects in `line`, outside strings.
int Depth(const std::string& line) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Reads up to the next newline, keeping at most kMaxLineBytes of it; false at the end of input.
// `ended` tells whether the line had its newline, `whole` whether it was kept whole.
bool ReadLine(std::istream& in, std::string& line, bool& ended, bool& whole) {
    line.clear();
    ended = false;
    whole = true;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            ended = true;
            return true;
        }
        if (line.size() < kMaxLineBytes)
            line.push_back(static_cast<char>(c));
        else
            whole = false;
    }
    return any;
}

// Why `record` is not a trace record, or empty when it is one.
std::string Unfit(const nlohmann::json& record) {
    if (!record.is_object())
        return "not a JSON object";
    if (!record.contains("frame") || !record["frame"].is_number_integer())
        return "no whole number 'frame'";
    for (const char* name : {"t", "rt"})
        if (!record.contains(name) || !record[name].is_number())
            return fmt::format("no number '{}'", name);
    if (!record.contains("kind") || !record["kind"].is_string())
        return "no text 'kind'";
    return {};
}

}  // namespace

std::string TraceRecord::Text(const char* name) const {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

TraceFile ReadTrace(std::istream& in) {
    TraceFile file;
    std::string line;
    bool ended = false;
    bool whole = true;
    while (ReadLine(in, line, ended, whole)) {
        const std::size_t number = ++file.lines;
        if (line.empty() && ended)
            continue;
        auto bad = [&](std::string message) {
            file.badLines.push_back({number, std::move(message), line.substr(0, kExcerptBytes)});
        };
        if (!whole) {
            bad(fmt::format("longer than {} bytes", kMaxLineBytes));
            continue;
        }
        if (Depth(line) > kMaxDepth) {
            bad(fmt::format("nested deeper than {} levels", kMaxDepth));
            continue;
        }
        nlohmann::json record;
        try {
            record = nlohmann::json::parse(line);
        } catch (const nlohmann::json::parse_error& e) {
            if (!ended) {
                file.cutOff = true;
                bad("cut off: the trace ends inside this line");
            } else {
                bad(fmt::format("does not parse (at byte {})", e.byte));
            }
            continue;
        }
        if (const std::string why = Unfit(record); !why.empty()) {
            bad("not a trace record: " + why);
            continue;
        }
        TraceRecord r;
        r.line = number;
        r.frame = record["frame"].get<std::int64_t>();
        r.t = record["t"].get<double>();
        r.rt = record["rt"].get<double>();
        r.kind = record["kind"].get<std::string>();
        r.fields = std::move(record);
        file.records.push_back(std::move(r));
    }
    return file;
}

}  // namespace app::report
