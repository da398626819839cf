/*
 * Looks up one named boolean in the engine's remote configuration service on each call and keeps
 * no copy.
 */
#include "game/session/remote_switch.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/remote_config_service.hpp"

namespace game {

bool RemoteSwitch(platform::Engine& engine, std::string_view name) {
    const auto* service = engine.GetSystem<platform::RemoteConfigService>();
    return service && service->GetBool(name);
}

}  // namespace game
