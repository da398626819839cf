#pragma once
// One entry of the interface draw list that a front end renders in order (later on top). All
// coordinates are in layout space (origin at the bottom-left, y up; see screen.hpp).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/color.hpp"
#include "platform/ui/rect.hpp"

namespace platform {

class Texture;

enum class DrawKind { Rect, Text, Line, Texture };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct DrawItem {
    DrawKind kind = DrawKind::Rect;
    std::string object;  // path of the widget's scene object; empty for immediate-mode draws
    Rect rect;
    float rotationDegrees = 0.0f;  // counter-clockwise about `pivot`
    glm::vec2 pivot{0.0f, 0.0f};
    Color color = kWhite;

    // Rect: a sprite by name (empty: a plain colour) and the part of it shown.
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;

    // Text.
    std::string text;
    int fontSize = 14;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;

    // Line: a polyline through the points (layout space, not relative to `rect`).
    std::vector<glm::vec2> points;
    float width = 1.0f;

    // Texture: the pixels to show in `rect`, tinted by `color`.
    std::shared_ptr<const Texture> texture;

    bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

}  // namespace platform
