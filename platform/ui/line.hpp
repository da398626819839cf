#pragma once
// A polyline through points given in layout space (screen pixels, not relative to the widget's
// rectangle), such as a curve drawn between two widgets. It takes no taps by default, so that a
// line drawn across buttons does not block them.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/graphic.hpp"

namespace platform {

class Line : public Graphic {
  public:
    Line() { raycastTarget = false; }

    std::vector<glm::vec2> points;
    float width = 2.0f;

    // New points are at the origin.
    void SetPointCount(std::size_t count) { points.resize(count); }
    // An index past the end is a logged error and changes nothing.
    void SetPoint(std::size_t index, glm::vec2 point);

    // Nothing is drawn with fewer than two points.
    void AppendDrawItems(DrawItem item, DrawList& out) const override;
};

}  // namespace platform
