/*
 * Turns members of one JSON object into checked C++ values, or throws an error that names the
 * offending member. Each typed accessor goes through Member, which rejects a missing key, then
 * tests the JSON type before converting, so a wrong type is reported with its path. A reader holds
 * just a pointer into the document and its own path. Section and Items hand out child readers over
 * the same document with a longer path.
 */
#include "platform/services/service_config.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/message_text.hpp"

namespace platform {

namespace {
// Objects and arrays are named by type alone, which keeps a whole subtree out of the message; a
// scalar shows its value too, as in "number 5" or "boolean true".
std::string Describe(const nlohmann::json& value) {
    if (value.is_string())
        return "string \"" + EscapeForMessage(value.get_ref<const std::string&>(), 40) + "\"";
    if (value.is_object() || value.is_array())
        return value.type_name();
    return std::string(value.type_name()) + " " + value.dump();
}
}  // namespace

ServiceConfig::ServiceConfig(const nlohmann::json& value, std::string path)
    : value_(&value), path_(std::move(path)) {
    if (!value_->is_object())
        throw ServiceConfigError("config " + path_ + ": expected an object, got " +
                                 Describe(*value_));
}

// At the root the path is empty and "ads" stays "ads"; beneath it, "formats" becomes
// "ads.formats". The key is escaped because AllowOnly passes keys taken from the document itself.
std::string ServiceConfig::KeyPath(std::string_view key) const {
    const std::string shown = EscapeForMessage(key, 40);
    return path_.empty() ? shown : path_ + "." + shown;
}

void ServiceConfig::Fail(std::string_view key, const std::string& problem) const {
    throw ServiceConfigError("config " + KeyPath(key) + ": " + problem);
}

// A member set to null counts as present here and in Member; the typed accessors then reject it by
// its type.
bool ServiceConfig::Has(std::string_view key) const {
    return value_->contains(key);
}

// A missing key gives false instead of an error, so a caller can test before calling Section.
bool ServiceConfig::IsObject(std::string_view key) const {
    auto it = value_->find(key);
    return it != value_->end() && it->is_object();
}

const nlohmann::json& ServiceConfig::Member(std::string_view key) const {
    auto it = value_->find(key);
    if (it == value_->end())
        Fail(key, "missing");
    return *it;
}

ServiceConfig ServiceConfig::Section(std::string_view key) const {
    const auto& member = Member(key);
    if (!member.is_object())
        Fail(key, "expected an object, got " + Describe(member));
    return ServiceConfig(member, KeyPath(key));
}

std::vector<ServiceConfig> ServiceConfig::Items(std::string_view key) const {
    const auto& member = Member(key);
    if (!member.is_array())
        Fail(key, "expected an array, got " + Describe(member));
    std::vector<ServiceConfig> out;
    for (std::size_t i = 0; i < member.size(); ++i) {
        // The second element of "units" under "ads" gets the path "ads.units[1]".
        const std::string path = KeyPath(key) + "[" + std::to_string(i) + "]";
        if (!member[i].is_object())
            throw ServiceConfigError("config " + path + ": expected an object, got " +
                                     Describe(member[i]));
        out.emplace_back(member[i], path);
    }
    return out;
}

bool ServiceConfig::Bool(std::string_view key) const {
    const auto& member = Member(key);
    if (!member.is_boolean())
        Fail(key, "expected true or false, got " + Describe(member));
    return member.get<bool>();
}

double ServiceConfig::Number(std::string_view key, double min, double max) const {
    const auto& member = Member(key);
    if (!member.is_number())
        Fail(key, "expected a number, got " + Describe(member));
    const double value = member.get<double>();
    // Both bounds are allowed. NaN needs the isfinite test, since it compares false with both
    // bounds and would otherwise pass.
    if (!std::isfinite(value) || value < min || value > max)
        Fail(key, "expected a number from " + nlohmann::json(min).dump() + " to " +
                      nlohmann::json(max).dump() + ", got " + member.dump());
    return value;
}

std::int64_t ServiceConfig::Integer(std::string_view key, std::int64_t min,
                                    std::int64_t max) const {
    const auto& member = Member(key);
    // True for signed and unsigned integers alike, while 3.0 is stored as a float and refused.
    if (!member.is_number_integer())
        Fail(key, "expected a whole number, got " + Describe(member));
    // Must come before the signed conversion: 18446744073709551615 would turn into -1 there and
    // could pass the range check.
    if (member.is_number_unsigned() &&
        member.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Fail(key, "number too large: " + member.dump());
    const auto value = member.get<std::int64_t>();
    if (value < min || value > max)
        Fail(key, "expected a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got " + member.dump());
    return value;
}

std::string ServiceConfig::Text(std::string_view key) const {
    const auto& member = Member(key);
    if (!member.is_string())
        Fail(key, "expected text, got " + Describe(member));
    return member.get<std::string>();
}

std::string ServiceConfig::Choice(std::string_view key,
                                  std::initializer_list<std::string_view> choices) const {
    const std::string text = Text(key);
    std::string list;
    for (auto choice : choices) {
        if (choice == text)
            return text;
        list += (list.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
    }
    // Reached once no choice matched exactly, case included, so the list is complete, as in
    // "success", "failure". Fail does not return, hence no return after it.
    Fail(key, "expected one of " + list + ", got \"" + text + "\"");
}

// Checks this object's own members and throws at the first unknown one; nested sections need their
// own call.
void ServiceConfig::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        for (auto key : keys)
            known = known || key == it.key();
        if (!known)
            Fail(it.key(), "unknown key");
    }
}

}  // namespace platform
