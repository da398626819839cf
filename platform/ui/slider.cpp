/*
 * Keeps one stored number and passes it through Fit on writing and again on reading, so a range
 * changed later still bounds what Value returns. The normalized calls convert to and from that
 * range. Listeners hear of changes through SetValue, which SetNormalizedValue also ends in.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/scene_object.hpp"

namespace platform {

Slider::Slider() {
    RegisterField("minValue", &Slider::minValue);
    RegisterField("maxValue", &Slider::maxValue);
    RegisterField("wholeNumbers", &Slider::wholeNumbers);
    RegisterField("onValueChanged", &Slider::onValueChanged);
    RegisterOperation("SetValue", &Slider::SetValue);
}

float Slider::Fit(float value) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    const float v = std::clamp(value, lo, hi);
    // A range with no whole number inside keeps the plain value rather than leave the range.
    if (!wholeNumbers || std::ceil(lo) > std::floor(hi))
        return v;
    // Rounding can leave the range, hence the second clamp: in 0.5 to 2.5, 2.5 rounds to 3 and
    // comes back to 2.
    return std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        LogWarning(fmt::format("value of slider '{}' must be a number", Object().Path()));
        return;
    }
    // Taken through Fit, so the comparison uses what callers could read, not a stored number the
    // range has since cut off.
    const float before = Value();
    value_ = Fit(value);
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isnan(value))
        value_ = Fit(value);
}

float Slider::NormalizedValue() const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    return hi > lo ? (Value() - lo) / (hi - lo) : 0.0f;
}

float Slider::ValueAtNormalized(float t) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    return Fit(lo + (hi - lo) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetNormalizedValue(float t) {
    // NaN bypasses the conversion so that SetValue refuses and logs it.
    SetValue(std::isnan(t) ? t : ValueAtNormalized(t));
}

}  // namespace platform
