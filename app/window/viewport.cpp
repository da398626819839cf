/*
 * Fits the phone's screen into the window and converts points between the two. The constructor
 * works out one scale and one centred rectangle that the conversions share, and y is flipped
 * because layout space points up and the window down.
 */
#include "app/window/viewport.hpp"

#include <algorithm>

namespace app {

Viewport::Viewport(int windowWidth, int windowHeight, const platform::Screen& screen)
    : screenHeight_(static_cast<float>(screen.height)) {
    const float w = static_cast<float>(std::max(windowWidth, 1));
    const float h = static_cast<float>(std::max(windowHeight, 1));
    // The smaller ratio lets both sides fit: a 1080 x 1920 screen in a 1080 x 960 window gets 0.5,
    // an area of 540 x 960 starting at x = 270.
    scale_ = std::min(w / static_cast<float>(screen.width), h / screenHeight_);
    const float width = static_cast<float>(screen.width) * scale_;
    const float height = screenHeight_ * scale_;
    area_ = {(w - width) * 0.5f, (h - height) * 0.5f, width, height};
}

glm::vec2 Viewport::ToWindow(glm::vec2 p) const {
    return {area_.x + p.x * scale_, area_.y + (screenHeight_ - p.y) * scale_};
}

platform::Rect Viewport::ToWindow(const platform::Rect& r) const {
    // The layout rectangle's upper edge, y + height, becomes the window rectangle's top.
    const glm::vec2 topLeft = ToWindow(glm::vec2(r.x, r.y + r.height));
    return {topLeft.x, topLeft.y, r.width * scale_, r.height * scale_};
}

glm::vec2 Viewport::ToLayout(glm::vec2 p) const {
    return {(p.x - area_.x) / scale_, screenHeight_ - (p.y - area_.y) / scale_};
}

}  // namespace app
