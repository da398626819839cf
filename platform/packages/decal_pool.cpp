/*
 * Places marks using a decal from one of three sources: the oldest live one once the limit is
 * reached, a holder taken from the object pool, or a newly built pair of objects. The same closing
 * steps then parent, position, turn and show the holder, and append the decal to live_.
 */
#include "platform/packages/decal_pool.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/packages/decal.hpp"
#include "platform/packages/object_pool.hpp"
#include "platform/render/shape.hpp"

namespace platform {

ObjectPool& DecalPool::Pool() {
    if (ObjectPool* p = pool.Get())
        return *p;
    return ObjectPool::Main(GetEngine());
}

void DecalPool::Prune() {
    std::erase_if(live_, [](const Ref<Decal>& ref) {
        const Decal* decal = ref.Get();
        // Returning a decal deactivates its holder, so an inactive holder means it was handed
        // back. Such decals must not use up the limit.
        return !decal || decal->IsBeingDestroyed() || !decal->Holder().ActiveSelf();
    });
}

std::size_t DecalPool::LiveCount() {
    Prune();
    return live_.size();
}

Decal* DecalPool::Place(glm::vec3 point, glm::vec3 normal, SceneObject* surface) {
    if (!IsFinite(point) || !IsFinite(normal) || !(glm::length(normal) > 1e-6f))
        return nullptr;
    const glm::vec3 up = glm::normalize(normal);
    Prune();

    Decal* decal = nullptr;
    // The minimum of 1 means live_ is not empty in this branch, even with maxDecals at 0 or below,
    // and Prune has just removed the null references, so front() gives a decal.
    if (live_.size() >= static_cast<std::size_t>(std::max(1, maxDecals))) {
        decal = live_.front().Get();
        // Taken off the front here and appended again at the end, which keeps live_ ordered from
        // oldest to newest.
        live_.erase(live_.begin());
    } else if (SceneObject* pooled = Pool().Take(kHolderName)) {
        decal = pooled->GetBehaviourInChildren<Decal>(true);
        if (!decal)
            pooled->Destroy();  // not one of ours after all
    }
    if (!decal) {
        Engine& engine = GetEngine();
        auto batch = engine.BeginBatch();
        SceneObject& holder = engine.CreateObject(std::string(kHolderName));
        SceneObject& mark = engine.CreateObject(std::string(kDecalName), &holder);
        decal = &mark.AddBehaviour<Decal>();
        decal->holder = holder;
        auto& shape = mark.AddBehaviour<Shape>();
        shape.kind = ShapeKind::Plane;
        shape.size = {size.x, 1.0f, size.y};
        shape.colour = colour;
    }

    SceneObject& holder = decal->Holder();
    decal->holder = holder;
    decal->pool = Pool();
    Transform& t = holder.GetTransform();
    t.SetParent(surface ? &surface->GetTransform() : nullptr, true);
    t.SetPosition(point + up * surfaceOffset);
    // A plane lies in x-z, so its face is +Y: turn +Y onto the normal.
    t.SetRotation(LookRotation(up) * glm::angleAxis(glm::radians(90.0f), kRight));
    holder.SetActive(true);
    decal->Object().SetActive(true);
    live_.push_back(decal);
    return decal;
}

}  // namespace platform
