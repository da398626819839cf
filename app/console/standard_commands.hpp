#pragma once
// Registers every console command of the application, area by area.

namespace app {

class Console;

void AddStandardCommands(Console& console);

}  // namespace app
