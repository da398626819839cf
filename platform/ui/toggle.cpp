/*
 * Changes the on/off state and raises the event only on a real change, once isOn holds the new
 * value.
 */
#include "platform/ui/toggle.hpp"

namespace platform {

Toggle::Toggle() {
    RegisterField("isOn", &Toggle::isOn);
    RegisterField("onValueChanged", &Toggle::onValueChanged);
    RegisterOperation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on)
        return;
    isOn = on;
    onValueChanged.Invoke(on);
}

}  // namespace platform
