#pragma once
// A background rectangle that groups other widgets: an image with a panel's look. Being a tap
// target by default, an open panel keeps taps from reaching what lies under it.

#include "platform/ui/image.hpp"

namespace platform {

class Panel : public Image {
  public:
    Panel() {
        color = Color{1.0f, 1.0f, 1.0f, 0.392f};
        sprite = "Background";
    }
};

}  // namespace platform
