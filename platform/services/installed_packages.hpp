#pragma once
// Stand-in for the device's list of installed application packages, which the cross-promotion
// widgets consult to skip games the player already has. The list is a setting: the config
// document's "installedPackages", a list of package names ("com.example.game").
//
// Fixed once made, so it may be read from any thread.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/engine_system.hpp"

namespace platform {

class InstalledPackages : public EngineSystem {
  public:
    static constexpr const char* kConfigKey = "installedPackages";

    InstalledPackages() = default;
    explicit InstalledPackages(std::vector<std::string> names) : names_(std::move(names)) {}

    // Reads "installedPackages" of a config document; absent means none. Throws ConfigError for
    // anything but a list of non-empty texts.
    static InstalledPackages FromConfig(const nlohmann::json& document);

    // Exact, case-sensitive match, as package names are compared; an empty name is never
    // installed.
    bool IsInstalled(std::string_view packageName) const;
    const std::vector<std::string>& Names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

}  // namespace platform
