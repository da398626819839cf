#pragma once
// A mark left on a surface (a bullet hole). The decal's own object sits under a holder object
// that the DecalPool parents to the marked surface, so the mark moves with it; handing the decal
// back puts the holder into the object pool.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

class ObjectPool;
class SceneObject;

class Decal final : public Behaviour {
  public:
    // Set by the DecalPool that placed it.
    Ref<SceneObject> holder;  // the object parented to the surface; the decal's parent when empty
    Ref<ObjectPool> pool;     // where the holder goes back; the package's pool when empty

    // The holder: `holder`, else the decal's parent object, else its own object.
    SceneObject& Holder() const;
    // Puts the holder under the pool and deactivates it (ObjectPool::Return). The decal's own
    // object stays as it is, under its holder.
    void ReturnToPool();
};

}  // namespace platform
