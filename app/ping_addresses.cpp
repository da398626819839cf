/*
 * Reads the optional list of ping addresses from the config's network section, refusing the whole
 * section with a StartError at the first fault.
 */
#include "app/ping_addresses.hpp"

#include <nlohmann/json.hpp>

#include "app/start_error.hpp"
#include "platform/device/http_address.hpp"

namespace app {

std::optional<std::vector<std::string>> PingAddressesFromConfig(const nlohmann::json& network) {
    // Unknown keys are refused so that a misspelt one is not silently ignored. `network` must be a
    // JSON object, since key() throws on an array's iterator.
    for (auto it = network.begin(); it != network.end(); ++it)
        if (it.key() != "pingAddresses")
            throw StartError("config: network." + it.key() +
                             ": unknown key (the key is pingAddresses)");
    const auto list = network.find("pingAddresses");
    // Absent and null both mean "not configured", which differs from [], returned as an empty
    // list.
    if (list == network.end() || list->is_null())
        return std::nullopt;
    if (!list->is_array())
        throw StartError(std::string("config: network.pingAddresses: expected a list of "
                                     "addresses, got ") +
                         list->type_name());
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        // Names the entry at fault, counting from 0: the second is pingAddresses[1].
        const std::string key = "config: network.pingAddresses[" + std::to_string(i) + "]: ";
        if (!item.is_string())
            throw StartError(key + "expected an address, got " + item.type_name());
        const auto& text = item.get_ref<const std::string&>();
        std::string reason;
        if (!platform::HttpAddress::Parse(text, &reason))
            throw StartError(key + "'" + platform::AddressForLog(text) + "' " + reason);
        addresses.push_back(text);
    }
    return addresses;
}

}  // namespace app
