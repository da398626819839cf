#pragma once
// Showing and hiding the parts of a dialog or widget held by reference: a behaviour's scene
// object, or a scene object itself. A part that is not there (never set, or destroyed) is skipped.

#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace ads {

template <class T>
void SetShown(const platform::Ref<T>& part, bool shown) {
    if (auto* target = part.Get())
        target->Object().SetActive(shown);
}

inline void SetShown(const platform::Ref<platform::SceneObject>& part, bool shown) {
    if (auto* target = part.Get())
        target->SetActive(shown);
}

}  // namespace ads
