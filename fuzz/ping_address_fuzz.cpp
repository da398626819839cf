// Ping addresses from a config or a remote document: the address parser, its shortened form for
// the log, and the config reader that checks a list of them.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ping_addresses.hpp"
#include "platform/device/http_address.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto address = platform::HttpAddress::Parse(url, &why))
        (void)address->Authority();
    (void)platform::AddressForLog(url);
    try {
        const nlohmann::json network = {
            {"pingAddresses", {std::string(url), std::string(url.substr(0, size / 2))}}};
        (void)app::PingAddressesFromConfig(network);
    } catch (const std::exception&) {
    }
    return 0;
}
