#pragma once
// The remote switches that put banners on the menu's exit panel and the gameplay's pause panel,
// as the game ships them: the standard banner comes back after a resume or a "no" to quitting,
// and the native banner shows on both panels. Registered as the remote configuration's defaults;
// a fetched value, a --config value or the console's `switch` wins over them.

#include <nlohmann/json.hpp>

namespace content {

nlohmann::ordered_json BannerSwitchDefaults();

}  // namespace content
