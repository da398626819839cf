#pragma once
// A widget that draws a sprite (or a plain rectangle of its colour when no sprite is named),
// optionally only partly: a filled image shows `FillAmount()` of itself, as count-downs and
// progress bars do.

#include <string>

#include "platform/ui/graphic.hpp"

namespace platform {

class Image : public Graphic {
  public:
    Image();

    std::string sprite;
    FillMethod fillMethod = FillMethod::None;

    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a value that is not a number is refused with a logged warning.
    void SetFillAmount(float amount);

    void AppendDrawItems(DrawItem item, DrawList& out) const override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
