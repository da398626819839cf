#pragma once
// A control that runs its click event when tapped (see click.hpp for when a tap counts).

#include "platform/engine/bound_event.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Button : public Selectable {
  public:
    Button() { RegisterField("onClick", &Button::onClick); }

    // Runs on the main thread, from Click/ClickAt, after the tap was traced: the scene actions in
    // the order configured, then the listeners in the order added. Handlers may change the scene
    // freely (destroying goes through the end of the frame as always).
    BoundEvent<> onClick;
};

}  // namespace platform
