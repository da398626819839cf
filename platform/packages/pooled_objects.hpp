#pragma once
// What a usable item does with the decals and arrows stuck in it just before it destroys its own
// scene object, so that they outlive it: decals go back to their pool, arrows fall.

namespace platform {

class SceneObject;

// For every Decal among `item`'s children (inactive ones included): its holder goes under the
// decal's object pool, deactivated (Decal::ReturnToPool); with `deactivateDecals`, the decal's own
// object is deactivated too. Then for every Arrow among the children (inactive ones included):
// Arrow::Release. Main thread only. Returns the number of arrows released.
int FreePooledObjects(SceneObject& item, bool deactivateDecals = false);

}  // namespace platform
