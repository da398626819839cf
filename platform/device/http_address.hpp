#pragma once
// An http or https address taken apart and checked before anything is sent or opened. Addresses
// come from configuration and remote documents, so anything unusual is refused rather than
// guessed at: control characters, spaces, non-ASCII bytes, characters that must be
// percent-encoded, credentials, ports out of range, malformed hosts.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpAddress {
    bool secure = false;  // https
    std::string host;     // a name, an IPv4 address, or an IPv6 address without brackets
    int port = 0;         // 80 or 443 unless given
    std::string target;   // path and query, "/" at least; the fragment is dropped

    // The address, or nullopt with the reason in `error` ("has no host").
    static std::optional<HttpAddress> Parse(std::string_view url, std::string* error = nullptr);

    // "host:port", with brackets around an IPv6 host.
    std::string Authority() const;
};

// Why `text` may not be used as an address as it is, or nullopt: a control character, space or
// non-ASCII byte, or one of " < > \ ^ ` { | } (which must be percent-encoded), or a bad
// percent-escape.
std::optional<std::string> UnsafeAddressCharacters(std::string_view text);

// `text` for a log line: control characters, quotes and non-ASCII bytes as \xNN, cut to `limit`
// characters, and any "user:password@" in it replaced by "***@".
std::string AddressForLog(std::string_view text, std::size_t limit = 200);

}  // namespace platform
