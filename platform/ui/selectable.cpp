/*
 * Finds the graphic a control tints and works out that tint from the current fields on each call,
 * so nothing is cached.
 */
#include "platform/ui/selectable.hpp"

#include <algorithm>

#include "platform/engine/scene_object.hpp"
#include "platform/ui/graphic.hpp"

namespace platform {

Selectable::Selectable() {
    RegisterField("interactable", &Selectable::interactable);
}

Graphic* Selectable::TargetGraphic() const {
    if (auto* graphic = targetGraphic.Get())
        return graphic;
    return Object().GetBehaviour<Graphic>();
}

Color Selectable::CurrentTint() const {
    if (transition == Transition::None)
        return kWhite;
    const Color state = interactable ? colors.normalColor : colors.disabledColor;
    const float m = colors.colorMultiplier;
    // Only the upper end is clamped, alpha included: 0.8 with a multiplier of 1.5 gives 1.2, cut
    // to 1.
    return {std::min(state.r * m, 1.0f), std::min(state.g * m, 1.0f), std::min(state.b * m, 1.0f),
            std::min(state.a * m, 1.0f)};
}

}  // namespace platform
