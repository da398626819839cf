#pragma once
// Console commands that act as the first-person player: walk to an object, teleport to it, and
// use an item as the player's use action would; and the player's line in `state`.

namespace app {

class Console;

void AddPlayerCommands(Console& console);

}  // namespace app
