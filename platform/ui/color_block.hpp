#pragma once
// The tints a control lays over its target graphic in each of its states.

#include "platform/ui/color.hpp"

namespace platform {

struct ColorBlock {
    Color normalColor = kWhite;
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
};

}  // namespace platform
