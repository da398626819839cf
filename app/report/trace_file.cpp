#include "app/report/trace_file.hpp"

#include <fmt/format.h>

namespace app::report {

namespace {

constexpr std::size_t kExcerptBytes = 200;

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
    while (std::getline(in, line)) {
        const bool ended = !in.eof();
        const std::size_t number = ++file.lines;
        if (line.empty() && ended)
            continue;
        auto bad = [&](std::string message) {
            file.badLines.push_back({number, std::move(message), line.substr(0, kExcerptBytes)});
        };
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
