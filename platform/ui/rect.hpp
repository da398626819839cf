#pragma once
// An axis-aligned rectangle in pixels: the corner with the smallest coordinates plus a size.
// Which corner that is on screen depends on the space (see screen.hpp).

#include <algorithm>

#include <glm/glm.hpp>

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    // Edges included; an empty (or negative) rectangle contains nothing.
    bool Contains(glm::vec2 p) const {
        return !Empty() && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }

    // The overlap; an empty rectangle at the nearest corner when there is none.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 min = glm::max(Min(), other.Min());
        const glm::vec2 max = glm::max(min, glm::min(Max(), other.Max()));
        return FromMinMax(min, max);
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace platform
