/*
 * Puts typed access on top of the backend's Find, Write, Erase, EraseAll and Persist, and holds
 * part of the in-memory backend. Getters read through Find and take the fallback when the key is
 * missing or holds another type. Changes reach the backend first, then the observer if one is set.
 */
#include "platform/engine/stored_settings.hpp"

#include <fmt/format.h>

namespace platform {

std::string SettingValueText(const SettingValue& value) {
    struct Visitor {
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        // std::to_string would pad 0.5 to "0.500000".
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t fallback) const {
    auto value = Find(key);
    // The pointer looks into the local `value`, so the result is copied out before that goes.
    // Nothing is converted: GetInt on a key holding 2.5f gives the fallback.
    if (auto* v = value ? std::get_if<std::int32_t>(&*value) : nullptr)
        return *v;
    return fallback;
}

float StoredSettings::GetFloat(std::string_view key, float fallback) const {
    auto value = Find(key);
    if (auto* v = value ? std::get_if<float>(&*value) : nullptr)
        return *v;
    return fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) const {
    auto value = Find(key);
    if (auto* v = value ? std::get_if<std::string>(&*value) : nullptr)
        return *v;
    return std::string(fallback);
}

std::optional<SettingType> StoredSettings::TypeOf(std::string_view key) const {
    auto value = Find(key);
    if (!value)
        return std::nullopt;
    // Relies on SettingType listing its types in the order of SettingValue's alternatives: index 1
    // is float and Float.
    return static_cast<SettingType>(value->index());
}

std::optional<SettingValue> MemorySettings::Find(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void StoredSettings::Set(std::string_view key, SettingValue value) {
    // Passes a copy, so `value` is still intact for the observer, whose pointer is good only
    // during the call.
    Write(key, value);
    if (observer_)
        observer_(key, &value);
}

void StoredSettings::DeleteKey(std::string_view key) {
    Erase(key);
    // Told even when the key did not exist.
    if (observer_)
        observer_(key, nullptr);
}

void StoredSettings::DeleteAll() {
    EraseAll();
    if (observer_)
        observer_(kEveryKey, nullptr);
}

bool StoredSettings::Save() {
    return Persist();
}

void MemorySettings::Write(std::string_view key, SettingValue value) {
    // Replaces the type along with the value, so a key set as a number can become a text.
    values_.insert_or_assign(std::string(key), std::move(value));
}

void MemorySettings::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

}  // namespace platform
