#pragma once
// Text from a trace is untrusted: it reaches the page only through these.

#include <string>
#include <string_view>

namespace app::report {

// Valid UTF-8 with control bytes shown as \xNN and broken sequences as U+FFFD, cut to `limit`
// characters with "…" when longer (0: no limit).
std::string SafeText(std::string_view text, std::size_t limit = 0);

// SafeText escaped for HTML text and attribute values.
std::string Html(std::string_view text, std::size_t limit = 0);

}  // namespace app::report
