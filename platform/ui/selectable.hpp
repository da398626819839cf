#pragma once
// Base of the controls a tap operates (button, toggle, slider): whether it can be operated now and
// how it tints its target graphic. A control that is not interactable shows the disabled tint and
// ignores taps.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/ui/color_block.hpp"

namespace platform {

class Graphic;

enum class Transition { None, ColorTint };

class Selectable : public Behaviour {
  public:
    // Registers `interactable` to be read by name.
    Selectable();

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted by the control's state; empty: the first graphic on the same object.
    Ref<Graphic> targetGraphic;

    Graphic* TargetGraphic() const;
    // Normal or disabled tint (times the multiplier, clamped to 1); white without a transition.
    Color CurrentTint() const;
};

}  // namespace platform
