/*
 * Copies one named section out of a JSON document and hands out its values by key, checked for
 * kind. The typed readers go through Find, which treats a missing key and a null one alike, so
 * both give the caller's fallback. A value of the wrong kind ends in Fail, which throws. Nothing
 * is converted from text: "5" is refused as a number.
 */
#include "platform/services/config_section.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/message_text.hpp"

namespace platform {

ConfigSection::ConfigSection(const nlohmann::json& document, std::string name)
    : name_(std::move(name)), section_(nlohmann::json::object()) {
    if (document.is_null())
        return;
    if (!document.is_object())
        throw ConfigError("config: expected an object of sections, got " + Describe(document));
    auto it = document.find(name_);
    if (it == document.end() || it->is_null())
        return;
    if (!it->is_object())
        throw ConfigError(name_ + ": expected an object, got " + Describe(*it));
    // A deep copy, so the reader does not depend on the document's lifetime. On the early returns
    // section_ stays the empty object set above, so Find and AllowOnly need no special case.
    section_ = *it;
}

const nlohmann::json* ConfigSection::Find(std::string_view key) const {
    auto it = section_.find(key);
    if (it == section_.end() || it->is_null())
        return nullptr;
    // Points into section_, so it must not outlive this ConfigSection.
    return &*it;
}

void ConfigSection::AllowOnly(std::initializer_list<std::string_view> known) const {
    // Walks the raw section instead of using Find, so an unknown key is reported even when its
    // value is null. The first one throws: with only failWith known, a key failwith in section
    // analytics gives "analytics.failwith: unknown key (known keys: failWith)".
    for (auto it = section_.begin(); it != section_.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end())
            continue;
        std::string names;
        for (auto k : known)
            names += (names.empty() ? "" : ", ") + std::string(k);
        Fail(it.key(), "unknown key (known keys: " + names + ")");
    }
}

bool ConfigSection::Bool(std::string_view key, bool fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        Fail(key, "expected true or false, got " + Describe(*value));
    return value->get<bool>();
}

double ConfigSection::Number(std::string_view key, double fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    if (!value->is_number())
        Fail(key, "expected a number, got " + Describe(*value));
    const double number = value->get<double>();
    // JSON text cannot spell NaN or infinity, but a document built in code can hold them.
    if (!std::isfinite(number))
        Fail(key, "expected a finite number");
    return number;
}

double ConfigSection::Seconds(std::string_view key, double fallback) const {
    const double seconds = Number(key, fallback);
    if (seconds < 0)
        Fail(key, "expected seconds (0 or more), got " + Describe(*Find(key)));
    return seconds;
}

std::string ConfigSection::Text(std::string_view key, std::string fallback) const {
    const nlohmann::json* value = Find(key);
    if (!value)
        return fallback;
    if (!value->is_string())
        Fail(key, "expected text, got " + Describe(*value));
    return value->get<std::string>();
}

std::string ConfigSection::PathOf(std::string_view key) const {
    return name_ + "." + EscapeForMessage(key, 40);
}

void ConfigSection::Fail(std::string_view key, const std::string& problem) const {
    throw ConfigError(PathOf(key) + ": " + problem);
}

std::string ConfigSection::Describe(const nlohmann::json& value) {
    if (value.is_string())
        return "text \"" + EscapeForMessage(value.get_ref<const std::string&>()) + "\"";
    if (value.is_number())
        return "the number " + value.dump();
    if (value.is_boolean())
        return value.dump();
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    return "null";
}

}  // namespace platform
