#pragma once
// The window's keys and mouse buttons as the game's keys: the same names the console presses.

#include <cstdint>
#include <optional>

#include <SDL2/SDL_scancode.h>

#include "platform/input/key.hpp"

namespace app {

// By physical position, so that WASD walks on every keyboard layout. nullopt for a key the game
// does not read.
std::optional<platform::Key> KeyFromScancode(SDL_Scancode scancode);
// SDL_BUTTON_LEFT, _RIGHT, _MIDDLE as Mouse0, Mouse1, Mouse2.
std::optional<platform::Key> KeyFromMouseButton(std::uint8_t button);

}  // namespace app
