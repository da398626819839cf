#pragma once
// A control holding a value between a minimum and a maximum, left to right. A tap on it sets the
// value at the tapped point.

#include "platform/engine/bound_event.hpp"
#include "platform/ui/selectable.hpp"

namespace platform {

class Slider : public Selectable {
  public:
    Slider();

    // The range; when the maximum is below the minimum the two swap roles.
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    // Runs on the main thread with the new value, only when the value changed, from SetValue and
    // from taps; the same ordering as a button's click.
    BoundEvent<float> onValueChanged;

    // Always inside the current range (and whole with `wholeNumbers`).
    float Value() const { return Fit(value_); }
    // Clamped to the range; a value that is not a number is refused with a logged warning.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum; 0 for an empty range.
    float NormalizedValue() const;
    // The value at `t` of the way from the minimum to the maximum (t clamped to [0, 1]), fitted.
    float ValueAtNormalized(float t) const;
    void SetNormalizedValue(float t);

  private:
    float Fit(float value) const;
    float value_ = 0.0f;
};

}  // namespace platform
