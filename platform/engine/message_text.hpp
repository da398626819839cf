#pragma once
// Text from outside (a config key, a script word, an address) quoted inside a message: control
// bytes and DEL become \xNN, so that nothing a file holds can drive the terminal, and the text is
// cut to a length a reader can take in, marked with "…".

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Longest untrusted text a message quotes, in bytes before escaping.
inline constexpr std::size_t kQuotedTextLimit = 80;

// `text` with control bytes (below 0x20, and 0x7f) written as \xNN and a backslash as "\\",
// cut after `limit` bytes of `text` with "…" appended. Bytes of 0x80 and above pass unchanged
// unless they do not form valid UTF-8, when they too are written as \xNN.
std::string EscapeForMessage(std::string_view text, std::size_t limit = kQuotedTextLimit);

// A whole message on its way to a terminal: control bytes but the tab become \xNN (a backslash
// stays as it is, since the pieces a message quotes are escaped already) and it is cut after
// `limit` bytes with "…".
std::string SanitizeMessage(std::string_view message, std::size_t limit = 4096);

}  // namespace platform
