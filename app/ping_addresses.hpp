#pragma once
// The addresses the game's connectivity check pings: by default the loopback endpoint the run
// serves itself, or the list of the config's "network" section, {"pingAddresses": [...]}.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The list the "network" section gives, or nullopt when it gives none. Throws StartError naming
// the key for an unknown key, a value that is not a list of texts, or an address that is not a
// plain http or https address (an empty list is allowed: nothing answers, so the game starts
// without internet).
std::optional<std::vector<std::string>> PingAddressesFromConfig(const nlohmann::json& network);

}  // namespace app
