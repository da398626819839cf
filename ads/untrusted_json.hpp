#pragma once
// Parses JSON that comes from outside the game (a remote value, a downloaded document). Nesting is
// limited, so a hostile document cannot make the parser or the value's destructor recurse without
// bound; anything deeper is rejected whole.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ads {

inline constexpr int kUntrustedJsonMaxDepth = 64;

// The document, or nullopt with the reason in `error` (when given): not valid JSON, or nested
// deeper than kUntrustedJsonMaxDepth levels. Never throws.
std::optional<nlohmann::json> ParseUntrustedJson(std::string_view text, std::string* error);

}  // namespace ads
