/*
 * Hands one console to each command area in turn; a new area joins the standard set by a call
 * here.
 */
#include "app/console/standard_commands.hpp"

#include "app/console/core_commands.hpp"
#include "app/console/device_commands.hpp"
#include "app/console/player_commands.hpp"
#include "app/console/scene_commands.hpp"

namespace app {

void AddStandardCommands(Console& console) {
    AddCoreCommands(console);
    AddDeviceCommands(console);
    AddPlayerCommands(console);
    AddSceneCommands(console);
}

}  // namespace app
