#pragma once
// Base of the widgets that draw something (image, panel, text, line). A graphic is drawn while its
// object is active in the hierarchy below an enabled canvas and the behaviour is enabled; with
// `raycastTarget` it also takes the taps that land on its rectangle, hiding what lies below.

#include "platform/engine/behaviour.hpp"
#include "platform/ui/color.hpp"
#include "platform/ui/draw_item.hpp"

namespace platform {

class Graphic : public Behaviour {
  public:
    Color color = kWhite;
    bool raycastTarget = true;

    // Called by the UiSystem during its interface pass, on the main thread: adds what this graphic
    // draws, given its resolved rectangle in `item` (kind, object, rect, rotation and the colour
    // with any button tint applied are filled in). Must not change the scene.
    virtual void AppendDrawItems(DrawItem item, DrawList& out) const = 0;
};

}  // namespace platform
