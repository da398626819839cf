/*
 * Turns arbitrary bytes into text that a page can hold. SafeText walks the input one sequence at a
 * time, with SequenceLength as its UTF-8 check. Html escapes what SafeText returns, so the cut to
 * the limit comes before the escaping and never splits an entity.
 */
#include "app/report/html_text.hpp"

#include <fmt/format.h>

namespace app::report {

namespace {

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned int min = 0;
    if (lead < 0x80)
        return 1;
    // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    // Keeps the payload bits of the lead: E2 82 AC gives 2, then 0x82, then 0x20AC.
    unsigned int code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // `min` rejects overlong forms; surrogates are not characters.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

std::string SafeText(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested only while input remains, so with limit 3 "abc" stays whole and "abcd" becomes
        // "abc…".
        if (limit > 0 && characters == limit) {
            out += "…";
            break;
        }
        const std::size_t length = SequenceLength(text, i);
        const auto lead = static_cast<unsigned char>(text[i]);
        // A bad byte is skipped alone, so reading resumes at the very next one.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            i += 1;
        } else if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
            out += fmt::format("\\x{:02X}", lead);
            i += 1;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++characters;
    }
    return out;
}

std::string Html(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : SafeText(text, limit)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace app::report
