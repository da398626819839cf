#pragma once
// The keys the game reads, and their names for the console and configuration ("E", "Escape",
// "Space", "LeftArrow", "Alpha1"...). Names are matched without regard to case; a few common
// spellings are accepted as well ("Esc", "Enter", "Up", "1").

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Mouse2) + 1;

// The canonical name ("E", "Escape", "Alpha1").
std::string_view KeyName(Key key);
// nullopt for a name that is no key.
std::optional<Key> ParseKey(std::string_view name);
// A key field reads as its name (see field_text.hpp).
std::string FieldText(Key key);

}  // namespace platform
