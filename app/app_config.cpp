#include "app/app_config.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/start_error.hpp"
#include "content/remote_config_defaults.hpp"

namespace app {

namespace {

// Objects merge key by key; any other value replaces the default.
void LayOver(nlohmann::json& base, const nlohmann::json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto existing = base.find(it.key());
        if (existing == base.end())
            base[it.key()] = it.value();
        else
            LayOver(*existing, it.value());
    }
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string WithoutExceptionTag(const std::string& message) {
    const auto close = message.find("] ");
    return message.starts_with("[json.exception.") && close != std::string::npos
               ? message.substr(close + 2)
               : message;
}

std::string KnownSections() {
    std::string out;
    for (const auto& name : AppConfig::SectionNames())
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

const std::vector<std::string>& AppConfig::SectionNames() {
    static const std::vector<std::string> names = {
        "ads",    "consent",           "remoteConfig", "analytics", "engineAnalytics",
        "review", "installedPackages", "device",       "network"};
    return names;
}

AppConfig::AppConfig() : document_(nlohmann::json::object()) {
    // Each service puts its defaults into its own section as it joins.
    for (const auto& name : SectionNames())
        document_[name] = nlohmann::json::object();
    // The one section that is a list: the names of the packages installed beside the game.
    document_["installedPackages"] = nlohmann::json::array();
    // The switches and device settings the game is published with.
    document_["remoteConfig"] = content::DefaultRemoteConfigSection();
}

AppConfig AppConfig::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw StartError("config file '" + path.string() + "' cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw StartError("config file '" + path.string() + "' cannot be read");
    return FromText(text.str(), "config file '" + path.string() + "'");
}

AppConfig AppConfig::FromText(std::string_view text, std::string_view origin) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw StartError(std::string(origin) + ": " + WithoutExceptionTag(e.what()));
    }
    if (!document.is_object())
        throw StartError(std::string(origin) +
                         ": the document must be an object of sections, such as {\"ads\": {}}");
    AppConfig config;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!config.document_.contains(it.key()))
            throw StartError(std::string(origin) + ": unknown section '" + it.key() +
                             "' (the sections are " + KnownSections() + ")");
        const auto& fallback = config.document_[it.key()];
        if (it.value().type() != fallback.type())
            throw StartError(std::string(origin) + ": section '" + it.key() + "' must be " +
                             (fallback.is_array() ? "a list" : "an object") + ", not " +
                             it.value().type_name());
        LayOver(config.document_[it.key()], it.value());
    }
    return config;
}

const nlohmann::json& AppConfig::Section(std::string_view name) const {
    auto it = document_.find(name);
    if (it == document_.end())
        throw std::logic_error("no config section '" + std::string(name) +
                               "'; add it to AppConfig::SectionNames");
    return *it;
}

}  // namespace app
