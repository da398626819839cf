#pragma once
// A control with an on/off state that a tap flips.

#include "platform/engine/bound_event.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Toggle : public Selectable {
  public:
    Toggle();

    // The state. Set by a scene before the toggle runs; setting the field tells nobody.
    bool isOn = false;

    // Runs on the main thread with the new state, only when the state changed, from SetIsOn and
    // from taps; the same ordering as a button's click.
    BoundEvent<bool> onValueChanged;

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
};

}  // namespace platform
