/*
 * Holds the filled share of an image within 0 to 1 and turns the image into at most one rectangle
 * item of the draw list.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/scene_object.hpp"

namespace platform {

Image::Image() {
    RegisterField("sprite", &Image::sprite);
    RegisterOperation("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float amount) {
    // Tested first because std::clamp would let a NaN through.
    if (std::isnan(amount)) {
        LogWarning(fmt::format("fill amount of '{}' must be a number", Object().Path()));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::AppendDrawItems(DrawItem item, DrawList& out) const {
    // A filled image at 0 adds no item; without a fill method the amount is ignored and 1 is
    // passed on.
    if (fillMethod != FillMethod::None && fillAmount_ <= 0.0f)
        return;
    item.kind = DrawKind::Rect;
    item.sprite = sprite;
    item.fillMethod = fillMethod;
    item.fillAmount = fillMethod == FillMethod::None ? 1.0f : fillAmount_;
    out.push_back(std::move(item));
}

}  // namespace platform
