/*
 * Splits a URL into scheme, host, port and request target, stopping at the first rule it breaks.
 * Parse checks length and characters over the whole text before it looks for structure, so the
 * later steps slice plain ASCII. Failure reasons are predicates such as "has no host", so a caller
 * can put its own subject in front. AddressForLog works on raw text and needs no successful parse,
 * which lets refused addresses be logged too.
 */
#include "platform/device/http_address.hpp"

#include <cctype>
#include <cstdio>

namespace platform {

namespace {

constexpr std::size_t kMaxAddressLength = 8000;

bool IsHex(char c) {
    // The cast is needed because isxdigit is undefined for a negative char, which a non-ASCII byte
    // can be.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns false so that the validators can fail in one statement; `error` may be null when the
// caller wants no reason.
bool Fail(std::string* error, std::string reason) {
    if (error)
        *error = std::move(reason);
    return false;
}

bool ValidHostName(std::string_view host, std::string* error) {
    std::size_t labelStart = 0;
    // Runs one step past the end so that the last label is checked like the others. "a.b."
    // therefore fails: at i = 4 the label starting at 4 is empty.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            const char c = host[i];
            if (!IsAlnum(c) && c != '-')
                return Fail(error, std::string("has a host with the character '") + c + "'");
            continue;
        }
        const auto label = host.substr(labelStart, i - labelStart);
        if (label.empty())
            return Fail(error, "has a host with an empty label");
        if (label.size() > 63)
            return Fail(error, "has a host label longer than 63 characters");
        if (label.front() == '-' || label.back() == '-')
            return Fail(error, "has a host label that starts or ends with '-'");
        labelStart = i + 1;
    }
    return true;
}

bool ValidIpv6(std::string_view host, std::string* error) {
    if (host.empty())
        return Fail(error, "has an empty IPv6 host");
    bool colon = false;
    for (char c : host) {
        if (c == ':')
            colon = true;
        else if (!IsHex(c) && c != '.')
            return Fail(error, std::string("has an IPv6 host with the character '") + c + "'");
    }
    if (!colon)
        return Fail(error, "has an IPv6 host without ':'");
    return true;
}

}  // namespace

std::optional<std::string> UnsafeAddressCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7F)
            return "contains a control character, space or non-ASCII byte at position " +
                   std::to_string(i);
        switch (c) {
            case '"':
            case '<':
            case '>':
            case '\\':
            case '^':
            case '`':
            case '{':
            case '|':
            case '}':
                return std::string("contains '") + static_cast<char>(c) + "' at position " +
                       std::to_string(i) + " (percent-encode it)";
            case '%':
                // The length test comes first and keeps both look-aheads inside the text: in "a%4"
                // the '%' is at 1 and 1 + 2 reaches the size 3, so it is refused.
                if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))
                    return "has a bad percent-escape at position " + std::to_string(i);
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

std::optional<HttpAddress> HttpAddress::Parse(std::string_view url, std::string* error) {
    if (url.empty()) {
        Fail(error, "is empty");
        return std::nullopt;
    }
    if (url.size() > kMaxAddressLength) {
        Fail(error, "is longer than " + std::to_string(kMaxAddressLength) + " characters");
        return std::nullopt;
    }
    if (auto unsafe = UnsafeAddressCharacters(url)) {
        Fail(error, *unsafe);
        return std::nullopt;
    }
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        Fail(error, "is not an http or https address");
        return std::nullopt;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    HttpAddress address;
    if (scheme == "http") {
        address.secure = false;
        address.port = 80;
    } else if (scheme == "https") {
        address.secure = true;
        address.port = 443;
    } else {
        Fail(error, "is not an http or https address");
        return std::nullopt;
    }

    std::string_view rest = url.substr(schemeEnd + 3);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    const auto authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    // Only the authority is searched, so an '@' in the path or query is accepted.
    if (authority.find('@') != std::string_view::npos) {
        Fail(error, "carries credentials, which are never sent");
        return std::nullopt;
    }
    if (authority.empty()) {
        Fail(error, "has no host");
        return std::nullopt;
    }

    std::string_view host;
    std::string_view portText;
    bool hasPort = false;
    // Brackets are handled apart because the colons of an IPv6 host would be taken for the port
    // separator below. Without brackets, "1::2" splits into host "1" and port ":2", which the
    // digit check refuses.
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            Fail(error, "has an IPv6 host without ']'");
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        const auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                Fail(error, "has characters after the IPv6 host");
                return std::nullopt;
            }
            hasPort = true;
            portText = after.substr(1);
        }
        if (!ValidIpv6(host, error))
            return std::nullopt;
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            hasPort = true;
            portText = authority.substr(colon + 1);
        }
        if (host.empty()) {
            Fail(error, "has no host");
            return std::nullopt;
        }
        if (!ValidHostName(host, error))
            return std::nullopt;
    }

    if (hasPort) {
        // Five digits at most keep the sum below at 99999 or less, so it cannot overflow an int.
        // Leading zeros count as digits: "00080" is 80, "000080" is refused.
        if (portText.empty() || portText.size() > 5) {
            Fail(error, "has a port that is not a number from 1 to 65535");
            return std::nullopt;
        }
        int port = 0;
        for (char c : portText) {
            if (c < '0' || c > '9') {
                Fail(error, "has a port that is not a number from 1 to 65535");
                return std::nullopt;
            }
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) {
            Fail(error, "has a port that is not a number from 1 to 65535");
            return std::nullopt;
        }
        address.port = port;
    }

    address.host = std::string(host);
    if (target.empty())
        address.target = "/";
    else if (target.front() == '?')
        address.target = "/" + std::string(target);
    else
        address.target = std::string(target);
    return address;
}

std::string HttpAddress::Authority() const {
    // A colon can only come from an IPv6 host here when the address was made by Parse, since
    // ValidHostName refuses it.
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string AddressForLog(std::string_view text, std::size_t limit) {
    std::string shown(text);
    // Credentials sit between "://" and an '@' that comes before the path.
    if (const auto scheme = shown.find("://"); scheme != std::string::npos) {
        const auto start = scheme + 3;
        const auto end = shown.find_first_of("/?#", start);
        const auto at = shown.rfind('@', end == std::string::npos ? std::string::npos : end);
        if (at != std::string::npos && at >= start)
            shown.replace(start, at - start, "***");
    }
    std::string out;
    for (char ch : shown) {
        // The limit is tested before each character is added, so a four-character escape can pass
        // it by up to three, and "..." comes on top.
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace platform
