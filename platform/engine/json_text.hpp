#pragma once
// Every JSON text from outside the program (a config file, a stored text, a downloaded document)
// is parsed here, so that the same limits hold for all of them:
//   - at most kJsonDepthLimit levels of nested objects and arrays, so that walking a parsed value
//     never runs deep enough to exhaust the stack;
//   - a NUL byte is a syntax error (the parser would otherwise take it for the end of the text);
//   - a number beyond the range of a double is refused, like a syntax error.
// A refusal throws JsonTextError, whose message names where it happened: the line and column for
// a syntax error, the key path ("ads.banner.fill", "list[3]") otherwise. Untrusted text in the
// message is escaped and cut.
//
//     const nlohmann::json doc = platform::ParseJsonText(text);  // may throw JsonTextError

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform {

inline constexpr std::size_t kJsonDepthLimit = 64;

class JsonTextError : public std::runtime_error {
  public:
    JsonTextError(const std::string& message, std::string keyPath, int line, int column)
        : std::runtime_error(message), keyPath(std::move(keyPath)), line(line), column(column) {}

    std::string keyPath;  // where the refusal happened, escaped; empty at the top
    int line = 0;         // 1-based, with the column; 0 when the parser gives none
    int column = 0;
};

nlohmann::json ParseJsonText(std::string_view text, std::size_t depthLimit = kJsonDepthLimit);
nlohmann::ordered_json ParseOrderedJsonText(std::string_view text,
                                            std::size_t depthLimit = kJsonDepthLimit);

// The same, but a refusal gives a discarded value (is_discarded()) instead of throwing.
nlohmann::json ParseJsonTextOrDiscarded(std::string_view text,
                                        std::size_t depthLimit = kJsonDepthLimit);

}  // namespace platform
