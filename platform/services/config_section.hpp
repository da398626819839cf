#pragma once
// Reads one section of a JSON config document (the embedded defaults or a --config file) for a
// stand-in service. Every mistake is a ConfigError whose message names the key by its full path
// ("remoteConfig.latencySeconds: expected a number, got text"), so that a user can fix the file.

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ConfigSection {
  public:
    // The section `name` of `document`. An absent section, or a null document, reads as empty so
    // that every value takes its default. Throws ConfigError when `document` is neither an object
    // nor null, or the section is not an object.
    ConfigSection(const nlohmann::json& document, std::string name);

    const std::string& Name() const { return name_; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The value at `key`, or nullptr when absent. A null value counts as absent.
    const nlohmann::json* Find(std::string_view key) const;
    // Rejects any key not in `known`: a misspelt key would otherwise be ignored silently.
    void AllowOnly(std::initializer_list<std::string_view> known) const;

    bool Bool(std::string_view key, bool fallback) const;
    double Number(std::string_view key, double fallback) const;   // finite
    double Seconds(std::string_view key, double fallback) const;  // finite and not negative
    std::string Text(std::string_view key, std::string fallback) const;

    // The value at `key` named by one of `choices`, or `fallback` when absent.
    template <class T>
    T Choice(std::string_view key, T fallback,
             std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const nlohmann::json* value = Find(key);
        if (!value)
            return fallback;
        std::string names;
        for (const auto& [name, choice] : choices) {
            if (value->is_string() && value->get_ref<const std::string&>() == name)
                return choice;
            names.append(names.empty() ? "" : ", ").append("\"").append(name).append("\"");
        }
        Fail(key, "expected one of " + names + ", got " + Describe(*value));
    }

    // "remoteConfig.fetch".
    std::string PathOf(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
    // The value as a message shows it: text in quotes, others by kind.
    static std::string Describe(const nlohmann::json& value);

  private:
    std::string name_;
    nlohmann::json section_;
};

}  // namespace platform
