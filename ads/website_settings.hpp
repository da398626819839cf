#pragma once
// The addresses the connectivity check pings, kept as the document "WebsiteSettingsData" among the
// application's resources: {"websitesToPing": ["http://...", ...]}. The app writes it at start
// (its own loopback endpoint, or the addresses of a --config file).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
}

namespace ads {

struct WebsiteSettings {
    static constexpr std::string_view kResourceName = "WebsiteSettingsData";

    // Pinged all at once; the first to answer decides the check.
    std::vector<std::string> websitesToPing;

    // The document of the engine's resources. A missing or unreadable document is logged as an
    // error and reads as no address at all, so the check ends at once as failed.
    static WebsiteSettings Load(platform::Engine& engine);

    // All or nothing: the settings, or nullopt with the reason in `error` when the text is not an
    // object whose "websitesToPing" is a list of texts.
    static std::optional<WebsiteSettings> FromDocument(std::string_view text,
                                                       std::string* error = nullptr);
    std::string ToDocument() const;
};

}  // namespace ads
