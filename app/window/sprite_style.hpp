#pragma once
// How the window paints the game's named sprites. The game names its sprites ("Button",
// "MenuBackground") and tints them; the pictures are the front end's: flat shapes in colours
// that keep white labels readable. Plain data.

#include <string_view>

#include "platform/ui/color.hpp"

namespace app {

struct SpriteStyle {
    platform::Color fill{0.5f, 0.5f, 0.5f, 1.0f};
    // The bottom's colour of a fill that fades from top to bottom; the same as `fill` for none.
    platform::Color fillBottom{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color border{0.0f, 0.0f, 0.0f, 0.0f};  // none when clear
    float cornerRadius = 0.0f;  // in the phone screen's pixels; half the short side: round
    float borderWidth = 0.0f;
};

// The style of sprite `name`; a plain mid grey for a name the window does not know.
SpriteStyle StyleOfSprite(std::string_view name);

}  // namespace app
