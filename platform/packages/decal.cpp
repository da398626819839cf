/*
 * Resolves a decal's holder and its pool by falling back from the stored reference to a default,
 * so ReturnToPool also works with both references empty.
 */
#include "platform/packages/decal.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/packages/object_pool.hpp"

namespace platform {

SceneObject& Decal::Holder() const {
    if (SceneObject* h = holder.Get())
        return *h;
    if (SceneObject* parent = Object().Parent())
        return *parent;
    return Object();
}

void Decal::ReturnToPool() {
    ObjectPool* target = pool.Get();
    if (!target)
        target = &ObjectPool::Main(GetEngine());
    target->Return(Holder());
}

}  // namespace platform
