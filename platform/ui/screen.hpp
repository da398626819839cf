#pragma once
// The screen the interface is laid out on: size, density, orientation and safe area. The UI system
// holds one (UiSystem::SetScreen); the device layer feeds it the device's values.
//
// Two pixel spaces meet here:
//   layout space  origin at the bottom-left corner, y up. Widgets, the safe area, taps (ClickAt)
//                 and the draw list use it, so "up" on screen is +y as it is in the world.
//   GUI space     origin at the top-left corner, y down, as immediate-mode drawing code and window
//                 systems count. The immediate-mode draw calls take it; ToGui/FromGui convert.

#include <glm/glm.hpp>

#include "platform/ui/rect.hpp"
#include "platform/engine/screen_orientation.hpp"

namespace platform {

struct Screen {
    // A tall phone held upright, with a status bar and camera cut-out at the top and a gesture bar
    // at the bottom kept out of the safe area.
    int width = 1080;
    int height = 2340;
    float dpi = 440.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Rect safeArea{0.0f, 66.0f, 1080.0f, 2186.0f};  // layout space

    Rect Full() const {
        return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    }
    // Density-independent pixels (160 a inch) to pixels.
    float DpToPixels(float dp) const { return dp * dpi / 160.0f; }

    // The same conversion serves both directions.
    glm::vec2 ToGui(glm::vec2 p) const { return {p.x, static_cast<float>(height) - p.y}; }
    glm::vec2 FromGui(glm::vec2 p) const { return ToGui(p); }
    Rect ToGui(const Rect& r) const {
        return {r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
    }
    Rect FromGui(const Rect& r) const { return ToGui(r); }
};

}  // namespace platform
