/*
 * Recycles scene objects by parking them, inactive, as children of the pool's own object. The
 * child list is the only record: Return adds to it, while Take and Count search it by name with
 * the same test.
 */
#include "platform/packages/object_pool.hpp"

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

namespace {

bool Pooled(const SceneObject& object, std::string_view name) {
    return object.Name() == name && !object.ActiveSelf() && !object.IsBeingDestroyed();
}

}  // namespace

ObjectPool& ObjectPool::Main(Engine& engine) {
    if (auto* pool = engine.FindBehaviour<ObjectPool>(true))
        return *pool;
    return engine.CreateObject(std::string(kObjectName)).AddBehaviour<ObjectPool>();
}

bool ObjectPool::Return(SceneObject& object) {
    // Parenting an ancestor under the pool would close a loop in the hierarchy.
    if (GetTransform().IsChildOf(object.GetTransform())) {
        LogWarning("ObjectPool: '" + object.Path() + "' holds the pool and cannot go into it");
        return false;
    }
    object.GetTransform().SetParent(&GetTransform(), true);
    object.SetActive(false);
    return true;
}

SceneObject* ObjectPool::Take(std::string_view name) {
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (Pooled(object, name)) {
            // Detaching changes the child list being walked, so the loop must end here. The caller
            // activates the object.
            object.GetTransform().SetParent(nullptr, true);
            return &object;
        }
    }
    return nullptr;
}

std::size_t ObjectPool::Count(std::string_view name) const {
    std::size_t count = 0;
    for (const Transform* child : GetTransform().Children())
        if (Pooled(child->Object(), name))
            ++count;
    return count;
}

}  // namespace platform
