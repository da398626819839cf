#pragma once
// Console commands that show what the scene holds: ls (the objects under a path), ops (the
// operations `call` can reach on an object), find (objects by part of their path or by tag) and
// show (an object's world transform, tag, layer and its behaviours' public fields).

namespace app {

class Console;

void AddSceneCommands(Console& console);

}  // namespace app
