/*
 * Makes text printable inside a message by walking it byte by byte up to a limit. Both public
 * functions share one loop and differ in a flag that decides whether backslashes are doubled and
 * tabs escaped. The limit counts input bytes, so the result can be longer.
 */
#include "platform/engine/message_text.hpp"

#include <cstdio>

namespace platform {

namespace {

void AppendHex(std::string& out, unsigned char byte) {
    char buffer[5];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
    out += buffer;
}

// Length of the valid UTF-8 sequence that starts at `text[i]`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Bytes c0 and c1 could only start overlong forms, and f5 upwards would pass U+10FFFF, so they
    // count as invalid.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    else
        return 0;
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
            return 0;
    return length;
}

std::string Escape(std::string_view text, std::size_t limit, bool escapeBackslash) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && i < limit) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && (escapeBackslash || byte != '\t')) || byte == 0x7f) {
            AppendHex(out, byte);
            ++i;
        } else if (byte == '\\' && escapeBackslash) {
            // Doubled so that a backslash already in the text cannot be mistaken for the start of
            // an escape written here.
            out += "\\\\";
            ++i;
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
            // The length is measured against the whole text, not the cut, so a split character is
            // recognised: "abcé" with limit 4 gives "abc…".
            ++i;
        } else if (const std::size_t length = Utf8Length(text, i);
                   length > 0 && i + length <= limit) {
            out.append(text.substr(i, length));
            i += length;
        } else if (length > 0) {
            break;  // a character the cut would split is left out whole
        } else {
            AppendHex(out, byte);
            ++i;
        }
    }
    if (i < text.size())
        out += "…";
    return out;
}

}  // namespace

std::string EscapeForMessage(std::string_view text, std::size_t limit) {
    return Escape(text, limit, true);
}

std::string SanitizeMessage(std::string_view message, std::size_t limit) {
    return Escape(message, limit, false);
}

}  // namespace platform
