#include "ads/untrusted_json.hpp"

namespace ads {

std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, std::string* error) {
    bool tooDeep = false;
    // Values below the limit are discarded as they are read, so a deep document costs no more
    // memory than a shallow one before it is rejected.
    const nlohmann::json::parser_callback_t limit =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            // `depth` counts the objects and lists around the one that starts.
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (opens && depth >= kUntrustedJsonMaxDepth)
                tooDeep = true;
            return !tooDeep;
        };
    nlohmann::json document =
        nlohmann::json::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    auto fail = [error](const char* reason) -> std::optional<nlohmann::json> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (tooDeep)
        return fail("nested deeper than 64 levels");
    if (document.is_discarded())
        return fail("not valid JSON");
    return document;
}

}  // namespace ads
