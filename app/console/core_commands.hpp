#pragma once
// The console's own commands: wait, frames, scene, setting, state, call, quit and help.

namespace app {

class Console;

void AddCoreCommands(Console& console);

}  // namespace app
