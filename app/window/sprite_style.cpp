/*
 * Keeps a small fixed table of sprite looks and finds one by exact, case-sensitive name, returning
 * a copy. A name that is not listed gets an opaque grey with square corners.
 */
#include "app/window/sprite_style.hpp"

#include <array>
#include <utility>

namespace app {

namespace {

// Using `fill` for both ends means no fade is drawn, and the clear border means no outline.
constexpr SpriteStyle Flat(platform::Color fill, float corner = 0.0f) {
    return {fill, fill, {0.0f, 0.0f, 0.0f, 0.0f}, corner, 0.0f};
}

constexpr platform::Color kButton{0.15f, 0.27f, 0.42f, 1.0f};
constexpr platform::Color kButtonEdge{0.62f, 0.76f, 0.92f, 1.0f};

// The count in the type must be raised when a row is added, or the initialiser will not compile.
const std::array<std::pair<std::string_view, SpriteStyle>, 6> kStyles = {{
    {"Button", {kButton, {0.10f, 0.19f, 0.31f, 1.0f}, kButtonEdge, 14.0f, 3.0f}},
    {"MenuBackground",
     {{0.13f, 0.27f, 0.33f, 1.0f}, {0.04f, 0.08f, 0.12f, 1.0f}, {0, 0, 0, 0}, 0.0f, 0.0f}},
    {"VexaLogo",
     {{0.98f, 0.62f, 0.16f, 1.0f}, {0.86f, 0.36f, 0.10f, 1.0f}, {1, 1, 1, 1}, 40.0f, 6.0f}},
    {"Tick", Flat({0.22f, 0.72f, 0.32f, 1.0f}, 8.0f)},
    {"Cross", Flat({0.82f, 0.22f, 0.20f, 1.0f}, 8.0f)},
    // The on-screen stick: a see-through disc.
    {"Stick", {{1.0f, 1.0f, 1.0f, 0.25f}, {1.0f, 1.0f, 1.0f, 0.1f}, {1, 1, 1, 0.6f}, 130.0f, 4.0f}},
}};

}  // namespace

SpriteStyle StyleOfSprite(std::string_view name) {
    for (const auto& [styleName, style] : kStyles)
        if (styleName == name)
            return style;
    return Flat({0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace app
