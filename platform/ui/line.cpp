/*
 * Replaces single points of a polyline and turns the whole line into one draw item, which carries
 * its own copy of the points, so later edits don't reach an item already queued.
 */
#include "platform/ui/line.hpp"

#include <fmt/format.h>

#include "platform/engine/scene_object.hpp"

namespace platform {

void Line::SetPoint(std::size_t index, glm::vec2 point) {
    if (index >= points.size()) {
        LogError(fmt::format("line '{}' has {} points; there is no point {} (set the count first)",
                             Object().Path(), points.size(), index));
        return;
    }
    points[index] = point;
}

void Line::AppendDrawItems(DrawItem item, DrawList& out) const {
    if (points.size() < 2)
        return;
    item.kind = DrawKind::Line;
    item.points = points;
    item.width = width;
    out.push_back(std::move(item));
}

}  // namespace platform
