/*
 * Decides whether an address may leave the program, then records and hands on those that pass.
 * Check is a static filter without side effects, and Open runs it first, so a refused address
 * reaches neither the trace, the list nor the handler.
 */
#include "platform/device/url_opener.hpp"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/device/http_address.hpp"
#include "platform/engine/engine.hpp"

namespace platform {

namespace {

std::string LowerScheme(std::string_view url) {
    const auto end = url.find("://");
    // Without "://" the scheme is empty, so "mailto:x" falls through to the final refusal in
    // Check.
    std::string scheme(url.substr(0, end == std::string_view::npos ? 0 : end));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

UrlOpener::UrlOpener(Engine& engine) : engine_(engine) {}

std::optional<std::string> UrlOpener::Check(std::string_view url) {
    if (url.empty())
        return "is empty";
    // Runs before the scheme is looked at because the store branch below does no character checks
    // of its own.
    if (auto unsafe = UnsafeAddressCharacters(url))
        return unsafe;
    const std::string scheme = LowerScheme(url);
    if (scheme == "http" || scheme == "https") {
        std::string why;
        if (!HttpAddress::Parse(url, &why))
            return why;
        return std::nullopt;
    }
    if (scheme == "market" || scheme == "itms-apps") {
        const auto rest = url.substr(scheme.size() + 3);
        if (rest.empty())
            return "has nothing after " + scheme + "://";
        if (rest.find('@') != std::string_view::npos)
            return "carries credentials, which are never passed on";
        return std::nullopt;
    }
    return "is not an http, https, market or itms-apps address";
}

bool UrlOpener::Open(std::string_view url) {
    if (auto why = Check(url)) {
        engine_.GetLog().Error("Refused to open the address \"" + AddressForLog(url) + "\": it " +
                               *why);
        return false;
    }
    std::string address(url);
    engine_.TraceRecord("open_url", {{"url", address}});
    engine_.GetLog().Info("Opening address " + address);
    // Recorded before the handler runs, so the handler already finds the address in Opened().
    opened_.push_back(address);
    if (handler_)
        handler_(address);
    return true;
}

}  // namespace platform
