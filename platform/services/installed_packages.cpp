/*
 * Builds a fixed list of package names from the config document and answers lookups by searching
 * it linearly.
 */
#include "platform/services/installed_packages.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/services/config_section.hpp"

namespace platform {

// A null document, a missing key and a null entry all give an empty list. One bad entry rejects
// the whole list, and the error names its index, as in installedPackages[2].
InstalledPackages InstalledPackages::FromConfig(const nlohmann::json& document) {
    if (document.is_null())
        return {};
    if (!document.is_object())
        throw ConfigError("config: expected an object of sections, got " +
                          ConfigSection::Describe(document));
    auto it = document.find(kConfigKey);
    if (it == document.end() || it->is_null())
        return {};
    if (!it->is_array())
        throw ConfigError(std::string(kConfigKey) + ": expected a list of package names, got " +
                          ConfigSection::Describe(*it));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& name = (*it)[i];
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            throw ConfigError(std::string(kConfigKey) + "[" + std::to_string(i) +
                              "]: expected a package name, got " + ConfigSection::Describe(name));
        names.push_back(name.get<std::string>());
    }
    return InstalledPackages(std::move(names));
}

bool InstalledPackages::IsInstalled(std::string_view packageName) const {
    // FromConfig refuses empty names but the constructor does not check, so this keeps an empty
    // query false for such a list too.
    if (packageName.empty())
        return false;
    return std::find(names_.begin(), names_.end(), packageName) != names_.end();
}

}  // namespace platform
