/*
 * Stores the new state before telling listeners, and ignores a repeat of the same state.
 */
#include "platform/ui/toggle.hpp"

namespace platform {

Toggle::Toggle() {
    RegisterOperation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on)
        return;
    isOn = on;
    onValueChanged.Invoke(on);
}

}  // namespace platform
