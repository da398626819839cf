#pragma once
// The run's configuration: the embedded defaults, with the sections of a `--config` document laid
// over them. Services read their own section by name ("ads", "network", ...).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

class AppConfig {
  public:
    // The embedded defaults alone.
    AppConfig();

    // Reads `path` and lays it over the defaults. Throws StartError naming the file, and the line
    // and column of a syntax error, when the file cannot be read or is not a valid document.
    static AppConfig Load(const std::filesystem::path& path);
    // The same from text; `origin` names it in messages.
    static AppConfig FromText(std::string_view text, std::string_view origin);

    // The sections a document may have.
    static const std::vector<std::string>& SectionNames();

    // A section after the overrides: an object, or for "installedPackages" a list.
    const nlohmann::json& Section(std::string_view name) const;
    const nlohmann::json& Document() const { return document_; }

  private:
    nlohmann::json document_;
};

}  // namespace app
