#pragma once
// "Packages": a small yard that exercises the player and world packages, for the console and the
// tests that drive them. The officer stands at the origin looking along +Z; within reach ahead
// lies a knife, behind a wall to the right a flashlight, far ahead a pistol; a goal to walk to
// ahead on the left and a spawn point behind. A van with its controller waits to the right, a
// cart on a route waits for its path mover to be enabled, and a navigation marker (off) points
// at the goal. Also a guide book (closed) and a safe-area helper.

namespace platform {
class Engine;
}

namespace content {

void BuildPackagesScene(platform::Engine& engine);

}  // namespace content
