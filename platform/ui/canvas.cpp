#include "platform/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.hpp"

namespace platform {

float Canvas::ScaleFactor(const Screen& screen) const {
    float factor = scaleFactor;
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Blending in log space keeps a screen twice as wide and half as tall at a factor of 1
        // for a match of 0.5, as it should be.
        const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
        const float logHeight =
            std::log2(static_cast<float>(screen.height) / referenceResolution.y);
        factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

const Canvas* Canvas::TopOf(const SceneObject& object) {
    const Canvas* top = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (const auto* canvas = o->GetBehaviour<Canvas>())
            top = canvas;
    return top;
}

}  // namespace platform
