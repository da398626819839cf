/*
 * Builds a store address from a page prefix and a package name and asks the platform to open it.
 * OpenStorePage gives up early on an empty name or a missing opener, and returns true only when
 * the opener accepts the address.
 */
#include "ads/store_page.hpp"

#include <fmt/format.h>

#include "platform/device/url_opener.hpp"
#include "platform/engine/engine.hpp"

namespace ads {

std::string PercentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; the cast keeps bytes above 127 positive, so they format as two
        // hex digits. A space, byte 32, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved)
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

bool OpenStorePage(const platform::Behaviour& from, std::string_view prefix,
                   std::string_view packageName, std::string_view source) {
    if (packageName.empty()) {
        from.LogWarning(
            fmt::format("Cross promotion: {} has no package name; no store page opens", source));
        return false;
    }
    auto* opener = from.GetEngine().GetSystem<platform::UrlOpener>();
    if (!opener) {
        from.LogError("Cross promotion: the platform has no way to open addresses");
        return false;
    }
    // The opener checks the whole address and logs why it refuses one.
    if (!opener->Open(std::string(prefix) + PercentEncode(packageName)))
        return false;
    // The name is logged in encoded form, so a line break inside it cannot split the log line.
    from.LogInfo(fmt::format("Cross promotion: store page opened for '{}' from {}",
                             PercentEncode(packageName), source));
    return true;
}

}  // namespace ads
