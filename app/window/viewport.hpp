#pragma once
// Where the phone's screen sits in the window: the largest rectangle of the screen's aspect that
// fits, centred, with bars on the two other sides. The world is drawn into it and the interface
// is laid out on it exactly as on the phone, so a tap at a window pixel lands where the same tap
// on the phone would.

#include <glm/glm.hpp>

#include "platform/ui/rect.hpp"
#include "platform/ui/screen.hpp"

namespace app {

class Viewport {
  public:
    Viewport() = default;
    // `windowWidth` x `windowHeight` pixels of drawable area; a side below 1 counts as 1.
    Viewport(int windowWidth, int windowHeight, const platform::Screen& screen);

    // In window pixels, origin top-left, y down.
    const platform::Rect& Area() const { return area_; }
    // Window pixels per screen pixel.
    float Scale() const { return scale_; }

    // A point of the screen's layout space (origin bottom-left, y up) in window pixels.
    glm::vec2 ToWindow(glm::vec2 layoutPoint) const;
    // A layout-space rectangle as the window rectangle it covers (origin top-left).
    platform::Rect ToWindow(const platform::Rect& layoutRect) const;
    // The layout-space point under a window pixel; points outside the area map outside the
    // screen, where no tap lands.
    glm::vec2 ToLayout(glm::vec2 windowPoint) const;
    bool Contains(glm::vec2 windowPoint) const { return area_.Contains(windowPoint); }

  private:
    platform::Rect area_;
    float scale_ = 1.0f;
    float screenHeight_ = 1.0f;
};

}  // namespace app
