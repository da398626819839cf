/*
 * Checks, writes out and keeps analytics events and user properties. Both recording methods take
 * the mutex, throw if an outage is set, refuse unrecordable names, warn about merely unusual ones,
 * then append a JSON line and store the entry in memory; events are traced as well. The file is
 * best effort: when it cannot be opened or written, the entry is still stored and the call still
 * returns true. The private helpers that use shared state do not lock, so their caller must hold
 * the mutex.
 */
#include "platform/services/analytics_recorder.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/services/config_section.hpp"

namespace platform {

namespace {

constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kMaxUserPropertyLength = 24;

// The length of the UTF-8 sequence starting with `lead`, or 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 could only start overlong two-byte forms, and 0x80 to 0xbf are continuation
    // bytes, so none of them is accepted as a lead.
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    // A lead above 0xf4 would encode a value past U+10FFFF.
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

// Checks the sequence at `s[i]` beyond its lead byte (overlong forms and surrogates included).
bool ValidSequence(std::string_view s, std::size_t i, std::size_t length) {
    // Must come first: the checks below read up to `length` bytes from `i`.
    if (i + length > s.size())
        return false;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(k) & 0xc0) != 0x80)
            return false;
    // 0xe0 followed by less than 0xa0 encodes a value under U+0800, which fits in two bytes.
    if (length == 3 && byte(0) == 0xe0 && byte(1) < 0xa0)
        return false;
    // 0xed followed by 0xa0 or more encodes U+D800 to U+DFFF, the surrogates.
    if (length == 3 && byte(0) == 0xed && byte(1) >= 0xa0)
        return false;
    // 0xf0 followed by less than 0x90 encodes a value under U+10000, which fits in three bytes.
    if (length == 4 && byte(0) == 0xf0 && byte(1) < 0x90)
        return false;
    // 0xf4 0x90 would be U+110000, the first value past the Unicode range.
    if (length == 4 && byte(0) == 0xf4 && byte(1) >= 0x90)
        return false;
    return true;
}

// Counts the bytes that are not continuation bytes, so the two bytes 0xc3 0xa9 count as one
// character. The result is right only for valid UTF-8.
std::size_t CharacterCount(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        count += (c & 0xc0) != 0x80;
    return count;
}

bool AsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool AsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// The name as a log line shows it: quoted, with control characters escaped.
std::string Quote(std::string_view name) {
    // Names refused for invalid UTF-8 are quoted here too; the replace handler keeps dump from
    // throwing on them.
    return nlohmann::json(std::string(name))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Json>
Json ToJson(const AnalyticsValue& value) {
    // The alternative held picks the JSON type: an integer 1 is written as 1, a double 1.0 as 1.0.
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// Without indentation, and with line breaks inside text escaped, a record stays on one line. Text
// values are not checked for UTF-8 beforehand, so bad bytes are replaced instead of making dump
// throw.
std::string Dump(const nlohmann::ordered_json& record) {
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

AnalyticsSettings AnalyticsSettings::FromConfig(const nlohmann::json& document,
                                                std::string_view section) {
    ConfigSection config(document, std::string(section));
    config.AllowOnly({"failWith"});
    AnalyticsSettings settings;
    // Has treats null as absent, so a null failWith means no outage.
    if (config.Has("failWith"))
        settings.failWith = config.Text("failWith", {});
    return settings;
}

AnalyticsRecorder::AnalyticsRecorder(Engine& engine, std::string label, std::string channel,
                                     std::optional<std::filesystem::path> file,
                                     AnalyticsSettings settings)
    : engine_(engine),
      label_(std::move(label)),
      channel_(std::move(channel)),
      file_(std::move(file)),
      failWith_(std::move(settings.failWith)) {
    if (!file_)
        return;
    // O_APPEND puts each write at the end, after the lines of earlier runs. Read access is needed
    // for the pread of the last byte below.
    fd_ = ::open(file_->c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine_.GetLog().Error(fmt::format("{}: cannot open '{}' ({}); events are kept in memory",
                                           label_, file_->string(), std::strerror(errno)));
        return;
    }
    // A run that was killed halfway through a line left it open; the first event of this run
    // must not be glued onto it.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, info.st_size - 1) == 1 && last != '\n')
            lineOpen_ = true;
    }
}

AnalyticsRecorder::~AnalyticsRecorder() {
    if (fd_ >= 0)
        ::close(fd_);
}

// A send that already holds the mutex finishes first; the change applies from the next one.
void AnalyticsRecorder::FailWith(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failWith_ = std::move(message);
}

void AnalyticsRecorder::ThrowIfFailing() const {
    if (failWith_)
        throw AnalyticsError(*failWith_);
}

std::optional<std::string> AnalyticsRecorder::Unrecordable(std::string_view name) {
    if (name.empty())
        return "it is empty";
    // `i` stays on the first byte of a sequence because each step skips a whole one. A length of 0
    // returns before the step, so the loop cannot stall.
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f)
            return fmt::format("it has the control character 0x{:02x} at byte {}", c, i);
        const std::size_t length = SequenceLength(c);
        if (length == 0 || !ValidSequence(name, i, length))
            return fmt::format("it is not valid UTF-8 (at byte {})", i);
        i += length;
    }
    return std::nullopt;
}

// Expects a name that Unrecordable has passed: front() needs it non-empty and CharacterCount needs
// it valid.
void AnalyticsRecorder::WarnOnce(NameKind kind, std::string_view name, std::size_t maxLength) {
    if (warned_.count({kind, std::string(name)}))
        return;
    std::vector<std::string> rules;
    if (const std::size_t length = CharacterCount(name); length > maxLength)
        rules.push_back(fmt::format("is longer than {} characters ({})", maxLength, length));
    if (!AsciiLetter(name.front()))
        rules.push_back("does not start with a letter");
    // A space is reported by itself, without looking for other odd characters: "a b-c" gives only
    // the space rule.
    if (name.find(' ') != std::string_view::npos) {
        rules.push_back("contains a space");
    } else {
        for (char c : name) {
            if (!AsciiLetter(c) && !AsciiDigit(c) && c != '_') {
                rules.push_back("contains characters other than letters, digits and '_'");
                break;
            }
        }
    }
    if (rules.empty())
        return;
    // The kind is part of the key, so the same text used as an event name and as a parameter name
    // warns once for each. Names that break no rule are not stored.
    warned_.emplace(kind, std::string(name));
    std::string broken;
    for (const auto& rule : rules)
        broken += (broken.empty() ? "" : ", ") + rule;
    const char* what = kind == NameKind::Event       ? "event name"
                       : kind == NameKind::Parameter ? "parameter name"
                                                     : "user property name";
    engine_.GetLog().Warning(
        fmt::format("{}: {} {} {}; a typical analytics service drops such names (recorded as "
                    "sent)",
                    label_, what, Quote(name), broken));
}

bool AnalyticsRecorder::Record(std::string_view name, std::vector<AnalyticsParameter> params) {
    std::lock_guard lock(mutex_);
    ThrowIfFailing();
    auto refuse = [&](const std::string& reason) {
        engine_.GetLog().Warning(
            fmt::format("{}: event {} refused: {}", label_, Quote(name), reason));
        return false;
    };
    // Every check that can refuse the event runs before anything is written, traced or stored, so
    // a refused event leaves no partial record.
    if (auto why = Unrecordable(name))
        return refuse("its name: " + *why);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const auto& param = params[i];
        if (auto why = Unrecordable(param.name))
            return refuse(
                fmt::format("the name of parameter {} ({}): {}", i + 1, Quote(param.name), *why));
        // JSON objects hold one value per key, so a repeated name would overwrite the earlier
        // value in the file and the trace.
        for (std::size_t j = 0; j < i; ++j)
            if (params[j].name == param.name)
                return refuse(fmt::format("parameter {} is given twice", Quote(param.name)));
        // JSON has no infinity or NaN; the library would write null in their place.
        if (auto* number = std::get_if<double>(&param.value); number && !std::isfinite(*number))
            return refuse(fmt::format("parameter {} is not a finite number ({})", Quote(param.name),
                                      *number));
    }

    WarnOnce(NameKind::Event, name, kMaxNameLength);
    for (const auto& param : params)
        WarnOnce(NameKind::Parameter, param.name, kMaxNameLength);

    // The file keeps the parameters in the order sent; the trace's objects are sorted by key.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    nlohmann::json traced = nlohmann::json::object();
    for (const auto& param : params) {
        fields[param.name] = ToJson<nlohmann::ordered_json>(param.value);
        traced[param.name] = ToJson<nlohmann::json>(param.value);
    }
    nlohmann::ordered_json line;
    line["name"] = name;
    line["params"] = std::move(fields);
    AppendLine(Dump(line));
    engine_.TraceRecord("analytics",
                        {{"name", name}, {"params", std::move(traced)}, {"channel", channel_}});
    // `params` may be moved only here, after both JSON objects were filled from it.
    events_.push_back({std::string(name), std::move(params)});
    return true;
}

bool AnalyticsRecorder::RecordUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    ThrowIfFailing();
    if (auto why = Unrecordable(name)) {
        engine_.GetLog().Warning(
            fmt::format("{}: user property {} refused: its name: {}", label_, Quote(name), *why));
        return false;
    }
    WarnOnce(NameKind::UserProperty, name, kMaxUserPropertyLength);
    nlohmann::ordered_json line;
    line["userProperty"] = name;
    line["value"] = value;
    AppendLine(Dump(line));
    // Memory keeps the latest value for each name, while the file gets a line for every call.
    userProperties_.insert_or_assign(std::string(name), std::string(value));
    return true;
}

void AnalyticsRecorder::AppendLine(const std::string& line) {
    if (fd_ < 0)
        return;
    // The leading newline closes the torn line, so only that line is unreadable and this one
    // stands alone.
    const std::string text = lineOpen_ ? "\n" + line : line;
    // One write for the whole line where the system allows, so that a crash cuts at most the
    // line being written.
    std::size_t done = 0;
    // A write may take only part of the text: if 60 of 100 bytes go out, the next round sends the
    // remaining 40.
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        // A signal arrived before any byte was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The last byte written tells whether the file now ends inside a line. If only the
            // leading newline went out, the torn line is closed; if nothing went out, the flag
            // keeps its earlier value.
            if (done > 0)
                lineOpen_ = text[done - 1] != '\n';
            // Logs once per run of failures; a line written in full clears the flag, so a later
            // failure is logged again.
            if (!lastWriteFailed_)
                engine_.GetLog().Error(
                    fmt::format("{}: writing to '{}' failed ({}); events are kept in memory",
                                label_, file_->string(), std::strerror(errno)));
            lastWriteFailed_ = true;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    lineOpen_ = false;
    lastWriteFailed_ = false;
}

// Returns a copy made under the lock, so the caller can walk it while other threads record.
std::vector<AnalyticsEvent> AnalyticsRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::size_t AnalyticsRecorder::EventCount() const {
    std::lock_guard lock(mutex_);
    return events_.size();
}

std::map<std::string, std::string> AnalyticsRecorder::UserProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

}  // namespace platform
