#include "platform/packages/pooled_objects.hpp"

#include "platform/engine/scene_object.hpp"
#include "platform/packages/arrow.hpp"
#include "platform/packages/decal.hpp"

namespace platform {

int FreePooledObjects(SceneObject& item, bool deactivateDecals) {
    // Both lists are taken before anything moves: returning a holder takes its decal out of the
    // item's subtree.
    const auto decals = item.GetBehavioursInChildren<Decal>(true);
    const auto arrows = item.GetBehavioursInChildren<Arrow>(true);
    for (Decal* decal : decals) {
        decal->ReturnToPool();
        if (deactivateDecals)
            decal->Object().SetActive(false);
    }
    for (Arrow* arrow : arrows)
        arrow->Release();
    return static_cast<int>(arrows.size());
}

}  // namespace platform
