#pragma once
// Remote switches are read by name at the moment of use; a switch the remote configuration
// service does not provide (or a run without the service) reads false.

#include <string_view>

namespace platform {
class Engine;
}

namespace game {

bool RemoteSwitch(platform::Engine& engine, std::string_view name);

}  // namespace game
