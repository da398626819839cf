#pragma once
// Console commands that act as the player's hands and the phone around the game: taps, keys,
// the network, focus, pause and the low-memory warning.

namespace app {

class Console;

void AddDeviceCommands(Console& console);

}  // namespace app
