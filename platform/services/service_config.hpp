#pragma once
// Strict reading of one section of a `--config` document. Every accessor checks the type and the
// range and, on a mismatch, throws ServiceConfigError naming the full key ("ads.formats.banner.
// fill"), so that a typo in a config file is reported instead of silently ignored.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class ServiceConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ServiceConfig {
  public:
    // `value` must outlive this reader and every reader made from it. `path` names it in errors.
    ServiceConfig(const nlohmann::json& value, std::string path);

    const std::string& Path() const { return path_; }
    bool Has(std::string_view key) const;
    bool IsObject(std::string_view key) const;

    // An object member as a reader of its own.
    ServiceConfig Section(std::string_view key) const;
    // Every element of an array member, each an object.
    std::vector<ServiceConfig> Items(std::string_view key) const;

    bool Bool(std::string_view key) const;
    double Number(std::string_view key, double min, double max) const;
    std::int64_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    std::string Text(std::string_view key) const;
    // A text member that must be one of `choices`.
    std::string Choice(std::string_view key, std::initializer_list<std::string_view> choices) const;

    // Throws for any member not in `keys`.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

  private:
    const nlohmann::json& Member(std::string_view key) const;
    std::string KeyPath(std::string_view key) const;

    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace platform
