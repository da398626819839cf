/*
 * Converts the list of ping addresses between its JSON document and a settings struct. Load finds
 * the document and passes it to FromDocument, which checks the shape step by step; on failure Load
 * logs the reason and returns an empty list, so its callers need no error path.
 */
#include "ads/website_settings.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/json_text.hpp"

#include "platform/engine/engine.hpp"

namespace ads {

WebsiteSettings WebsiteSettings::Load(platform::Engine& engine) {
    const std::string* text = engine.GetResources().FindDocument(kResourceName);
    if (!text) {
        engine.GetLog().Error("cannot load '" + std::string(kResourceName) +
                              "': no document has that name; no address to ping");
        return {};
    }
    std::string error;
    auto settings = FromDocument(*text, &error);
    if (!settings) {
        engine.GetLog().Error("cannot load '" + std::string(kResourceName) + "': " + error +
                              "; no address to ping");
        return {};
    }
    return *settings;
}

std::optional<WebsiteSettings> WebsiteSettings::FromDocument(std::string_view text,
                                                             std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<WebsiteSettings> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    // Bad syntax comes back as a discarded value rather than an exception, so it must be tested
    // before the type checks, or it would be reported as a wrong type.
    const auto document = platform::ParseJsonTextOrDiscarded(text);
    if (document.is_discarded())
        return fail("the document is not valid JSON");
    if (!document.is_object())
        return fail("the document must be an object, not " + std::string(document.type_name()));
    const auto list = document.find("websitesToPing");
    if (list == document.end() || !list->is_array())
        return fail("\"websitesToPing\" must be a list of addresses");
    WebsiteSettings settings;
    // One entry that is not text rejects the whole list: ["a", 5] fails with "holds number, not an
    // address", and the "a" already collected is dropped.
    for (const auto& address : *list) {
        if (!address.is_string())
            return fail("\"websitesToPing\" holds " + std::string(address.type_name()) +
                        ", not an address");
        settings.websitesToPing.push_back(address.get<std::string>());
    }
    return settings;
}

std::string WebsiteSettings::ToDocument() const {
    // The inner braces make a key and value pair, so the result is an object, as FromDocument
    // requires. An empty list still writes the key, with [].
    return nlohmann::json{{"websitesToPing", websitesToPing}}.dump();
}

}  // namespace ads
